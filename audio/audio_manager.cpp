/*
 * Holds the app's sound state in statics and plays through the players of the controller loaded
 * last. A play call checks its switch first, then the controller, then the player, and gives up
 * when one of them fails. Effects on the two fixed players replace each other, while those sent to
 * the pool take an idle player and can overlap. A voice-over has its own player and moves the
 * mixer to its snapshot; isVoiceOverPlaying then tells AudioController::onUpdate to move it back.
 * The switches are stored at each change and read back once by InitAudioSettings.
 */
#include "audio/audio_manager.h"

#include <algorithm>

#include "audio/audio_controller.h"
#include "core/app_preferences.h"
#include "core/world.h"
#include "localisation/language_manager.h"
#include "runtime/audio/audio.h"
#include "runtime/audio/audio_player.h"
#include "runtime/log/log.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace {

// The switches are stored under these keys as 1 or 0. With a changed key the saved choice is no
// longer found, and the switch falls back to on.
constexpr const char* kMusicKey = "isMusicEnabled";
constexpr const char* kEffectsKey = "areEffectsEnabled";

bool gInitialized = false;
rt::Ref<AudioController> gController;

// For calls that cannot work without a controller. IsVoiceoverPlaying, GetEffectPlaying and
// StopVoiceOver read gController directly, so that having none is no error for them.
AudioController* controller()
{
    AudioController* c = gController.get();
    if (!c) rt::log::error("AudioManager: no AudioController is loaded");
    return c;
}

// Quietly none when the resource is missing, so callers log their own line.
std::shared_ptr<rt::AudioClip> clipIfPresent(const std::string& path)
{
    if (!rt::runtime().resources().locate(path, {".ogg", ".wav"}, rt::IfMissing::Quiet)) return nullptr;
    return rt::AudioClip::load(path);
}

// An empty name means the controller has no such snapshot, and the mixer is left as it is.
void transition(const std::string& snapshot, float seconds)
{
    if (!snapshot.empty()) rt::runtime().audio().mixer().transitionTo(snapshot, seconds);
}

// A zero or negative delay starts the player at once.
void playAfter(rt::AudioPlayer& player, float delay)
{
    if (delay > 0)
        player.playDelayed(delay);
    else
        player.play();
}

// Takes the first idle player in component order. The effects player sits on the same object, so
// it is part of the pool as well.
rt::AudioPlayer* freePoolPlayer()
{
    for (rt::AudioPlayer* p : AudioManager::ReturnAllAudioSources())
        if (!p->isPlaying()) return p;
    return nullptr;
}

}  // namespace

void AudioManager::LoadAudioController(AudioController& c)
{
    // A controller loaded later replaces the earlier one for all calls that follow.
    gController = &c;
    rt::log::info("AudioController loaded on AudioManager. Are you happy? You should be!");
}

void AudioManager::InitAudioSettings()
{
    if (gInitialized) return;
    gInitialized = true;
    rt::SettingsStore& store = rt::runtime().storedSettings();
    // A missing key counts as on, so a first start has sound; a stored value other than 1 is off.
    isMusicEnabled = !store.hasKey(kMusicKey) || store.getInt(kMusicKey) == 1;
    areEffectsEnabled = !store.hasKey(kEffectsKey) || store.getInt(kEffectsKey) == 1;
}

bool AudioManager::IsInitialized() { return gInitialized; }

void AudioManager::SwitchMusic()
{
    // Flipped before EnterWorld is called, because EnterWorld returns at once while the flag is
    // off.
    isMusicEnabled = !isMusicEnabled;
    rt::runtime().storedSettings().setInt(kMusicKey, isMusicEnabled ? 1 : 0);
    if (isMusicEnabled) {
        EnterWorld();
    } else if (AudioController* c = controller(); c && c->backgroundMusicPlayer) {
        c->backgroundMusicPlayer->stop();
    }
}

void AudioManager::SwitchEffects()
{
    // Affects only sounds asked for from now on; those already playing go on to their end.
    areEffectsEnabled = !areEffectsEnabled;
    rt::runtime().storedSettings().setInt(kEffectsKey, areEffectsEnabled ? 1 : 0);
}

bool AudioManager::IsVoiceOverEnabled()
{
    const auto& list = AppPreferences::voiceOverLanguages;
    return areEffectsEnabled &&
           std::find(list.begin(), list.end(), LanguageManager::GetCurrentLanguage()) != list.end();
}

bool AudioManager::IsVoiceoverPlaying()
{
    // Asks the player itself. The flag isVoiceOverPlaying can stay true a little longer, until the
    // controller's next update notices the end.
    AudioController* c = gController.get();
    return c && c->voiceOverPlayer && c->voiceOverPlayer->isPlaying();
}

void AudioManager::EnterWorld()
{
    if (!isMusicEnabled) return;
    AudioController* c = controller();
    World* world = WorldsManager::GetCurrentWorld();
    // With no controller, music player or current world, the music stays as it was.
    if (!c || !c->backgroundMusicPlayer || !world) return;
    rt::AudioPlayer& music = *c->backgroundMusicPlayer;
    std::shared_ptr<rt::AudioClip> clip = rt::AudioClip::load(world->backgroundMusic);
    music.setClip(clip);
    // Also takes the mixer out of the snapshot that ExitWorld may have left it in.
    transition(c->backgroundSnapShot, AppPreferences::transitionInEnterWorld);
    music.setLoop(world->worldType != WorldType::Intro);  // the intro's music plays once
    music.play();
}

void AudioManager::ExitWorld()
{
    AudioController* c = controller();
    if (!c) return;
    // A pin's voice-over belongs to the world being left; it must not go on over the next one.
    if (c->voiceOverPlayer && c->voiceOverPlayer->isPlaying()) {
        c->voiceOverPlayer->stop();
        // Cleared here so that the controller's next update does not start a transition to the
        // background snapshot against the one begun below.
        isVoiceOverPlaying = false;
    }
    // The music player is not stopped, only its snapshot changed; EnterWorld gives it the next
    // clip.
    if (isMusicEnabled && c->backgroundMusicPlayer && c->backgroundMusicPlayer->isPlaying())
        transition(c->backgroundOffSnapShot, AppPreferences::transitionOutExitWorld);
    // StopEffects(false) spares this player, so leaving the world ends its sound and lets go of
    // its clip.
    if (c->unstoppableEffectsPlayer) {
        c->unstoppableEffectsPlayer->stop();
        c->unstoppableEffectsPlayer->setClip(nullptr);
    }
}

void AudioManager::EnterGame(std::string_view clipOnResources)
{
    if (!isMusicEnabled) return;
    AudioController* c = controller();
    if (!c || !c->backgroundMusicPlayer) return;
    // Replaces the world's clip on the same player. The loop setting stays as EnterWorld left it.
    c->backgroundMusicPlayer->setClip(
        rt::AudioClip::load(AppPreferences::pathAudioResources + std::string(clipOnResources)));
    c->backgroundMusicPlayer->play();
}

void AudioManager::ExitGames()
{
    // The voice-over goes first; EnterWorld then puts the world's clip back in place of the game's
    // and plays it.
    StopVoiceOver();
    EnterWorld();
}

std::string_view AudioManager::EffectAudioName(EffectAudio effect)
{
    switch (effect) {
    case EffectAudio::ok: return "ok";
    case EffectAudio::wrong: return "wrong";
    case EffectAudio::click: return "click";
    case EffectAudio::backOrClose: return "backOrClose";
    case EffectAudio::gameOver: return "gameOver";
    case EffectAudio::touch: return "touch";
    case EffectAudio::none: return "none";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "unknown";
}

void AudioManager::PlayEffect(EffectAudio effect, bool unstoppable, float delay)
{
    if (!areEffectsEnabled) return;
    AudioController* c = controller();
    if (!c) return;
    rt::AudioPlayer* player = (unstoppable ? c->unstoppableEffectsPlayer : c->effectsPlayer).get();
    if (!player) return;
    // The pool shares the effects player, so a looped PlayMultiEffect may have left it looping.
    player->setLoop(false);
    std::shared_ptr<rt::AudioClip> clip;
    switch (effect) {
    case EffectAudio::gameOver:
        clip = c->effectsGameOver;
        // The game-over sound also brings the mixer back to the background snapshot, but only
        // while music is on.
        if (isMusicEnabled) transition(c->backgroundSnapShot, AppPreferences::transitionOutGameOver);
        break;
    case EffectAudio::ok: clip = c->effectsClipOk; break;
    case EffectAudio::wrong: clip = c->effectsClipWrong; break;
    case EffectAudio::click: clip = c->effectButtonClick; break;
    case EffectAudio::backOrClose: clip = c->effectButtonBackOrClose; break;
    case EffectAudio::touch: clip = c->effectsTouch; break;
    // EffectAudio::none ends here too, before the player's clip or volume is touched.
    default: rt::log::warning("Effect audio no recognized: " + std::string(EffectAudioName(effect))); return;
    }
    player->setClip(clip);
    // PlayAnimationClip leaves its own volume on these players, so it is set back to full here.
    player->setVolume(1);
    playAfter(*player, delay);
}

void AudioManager::PlayMultiEffect(std::string_view clipNameInResources, float volume, float delay, bool inLoop)
{
    if (!areEffectsEnabled) return;
    rt::AudioPlayer* player = freePoolPlayer();
    if (!player) return;  // every pool player is busy: the sound is dropped
    const std::string path = AppPreferences::pathAudioResources + std::string(clipNameInResources);
    player->setVolume(volume);
    std::shared_ptr<rt::AudioClip> clip = clipIfPresent(path);
    player->setClip(clip);
    // A looping sound keeps its pool player busy until something stops it, which leaves one fewer
    // for other effects.
    player->setLoop(inLoop);
    // By now the player has already been given the null clip, so nothing of its previous sound
    // remains on it.
    if (!clip) {
        rt::log::error("We cannot find audioclip inside resources. Path: " + path);
        return;
    }
    playAfter(*player, delay);
}

// The unnamed flag is accepted but has no effect. Volume and delay are passed on, and the sound is
// never looped.
void AudioManager::PlayCustomEffect(std::string_view clipNameInResources, bool, float volume, float delay)
{
    PlayMultiEffect(clipNameInResources, volume, delay, false);
}

void AudioManager::PlayClip(std::shared_ptr<rt::AudioClip> clip, float volume, float delay, bool inLoop)
{
    if (!areEffectsEnabled) return;
    rt::AudioPlayer* player = freePoolPlayer();
    if (!player) return;
    // Checked only once an idle player is found, so with a full pool a null clip is not logged.
    // Unlike PlayMultiEffect, the player is left untouched.
    if (!clip) {
        rt::log::error("There is no audio clip to play");
        return;
    }
    player->setVolume(volume);
    player->setClip(std::move(clip));
    player->setLoop(inLoop);
    playAfter(*player, delay);
}

void AudioManager::PlayAnimationClip(std::shared_ptr<rt::AudioClip> animationclip, float delay, bool unstoppable,
                                     float volume)
{
    if (!areEffectsEnabled) return;
    AudioController* c = controller();
    if (!c) return;
    rt::AudioPlayer* player = (unstoppable ? c->unstoppableEffectsPlayer : c->effectsPlayer).get();
    if (!player) return;
    // The unstoppable player keeps its loop setting here, whereas PlayEffect turns it off on
    // either player.
    if (!unstoppable) player->setLoop(false);
    player->setClip(std::move(animationclip));
    player->setVolume(volume);
    playAfter(*player, delay);
}

void AudioManager::DisableMultipleEffects()
{
    if (!areEffectsEnabled) return;
    for (rt::AudioPlayer* p : ReturnAllAudioSources()) {
        p->setClip(nullptr);
        p->setLoop(false);
    }
}

std::vector<rt::AudioPlayer*> AudioManager::ReturnAllAudioSources()
{
    AudioController* c = controller();
    // An empty list lets callers loop over the pool without a check of their own.
    if (!c || !c->effectsPlayer) return {};
    return c->effectsPlayer->object().getComponents<rt::AudioPlayer>();
}

// Reaches the two fixed players only; sounds on the other pool players go on.
void AudioManager::StopEffects(bool inculdeUnstoppable)
{
    AudioController* c = controller();
    if (!c) return;
    if (c->effectsPlayer) c->effectsPlayer->stop();
    if (inculdeUnstoppable && c->unstoppableEffectsPlayer) c->unstoppableEffectsPlayer->stop();
}

std::shared_ptr<rt::AudioClip> AudioManager::GetEffectPlaying()
{
    AudioController* c = gController.get();
    // Null when the player is idle, although it may still hold its last clip, so
    // AnimationAudioClip::StopAudio matches only a clip that is really playing.
    if (!c || !c->effectsPlayer || !c->effectsPlayer->isPlaying()) return nullptr;
    return c->effectsPlayer->clip();
}

void AudioManager::PlayVoiceOver(std::string_view fileName, float delay)
{
    if (!IsVoiceOverEnabled()) return;
    AudioController* c = controller();
    if (!c || !c->voiceOverPlayer) return;
    rt::AudioPlayer& player = *c->voiceOverPlayer;
    // The first voice-over wins: a second one is dropped, not queued.
    if (player.isPlaying()) {
        rt::log::info("Not playing voiceover because there is another one playing!");
        return;
    }
    // Each language has its own folder, named by its code, between the voice-over root and the
    // file name.
    const std::string path = AppPreferences::pathVoiceOver +
                             std::string(LanguageCodeName(LanguageManager::GetCurrentLanguage())) + "/" +
                             std::string(fileName);
    std::shared_ptr<rt::AudioClip> clip = clipIfPresent(path);
    player.setClip(clip);
    // Returns before the transition, so the music is not ducked for a voice-over that cannot be
    // heard.
    if (!clip) {
        rt::log::warning("No voice-over clip found in the resources: " + path);
        return;
    }
    transition(c->voiceOverSnapShot, AppPreferences::transitionInVoiceOver);
    playAfter(player, delay);
    // From here on AudioController::onUpdate watches the player and restores the background
    // snapshot when it ends.
    isVoiceOverPlaying = true;
    rt::log::info("VoiceOverStarted");
}

void AudioManager::StopVoiceOver()
{
    AudioController* c = gController.get();
    if (c && c->voiceOverPlayer && c->voiceOverPlayer->isPlaying()) {
        c->voiceOverPlayer->stop();
        isVoiceOverPlaying = false;
    }
    // Runs even if no voice-over was playing, so callers such as ExitGames end on the background
    // snapshot while music is on.
    if (isMusicEnabled && c) transition(c->backgroundSnapShot, AppPreferences::transitionOutVoiceOver);
}

void AudioManager::ResetToDefaults()
{
    isMusicEnabled = true;
    areEffectsEnabled = true;
    isVoiceOverPlaying = false;
    // Lets InitAudioSettings read the stored switches again. The store itself is not changed here,
    // so saved choices survive the reset.
    gInitialized = false;
    gController = nullptr;
}
