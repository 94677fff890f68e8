/*
 * Offers the pieces of a puzzle one at a time and plays an animation when the last piece of its
 * group is placed. onEnable records the solved places and draws the first piece; touchEnd then
 * judges each drop, and isCorrect or waitAndCreateNew draws the next after a short pause. The
 * state that links these steps is currentValue, the index of the piece on offer,
 * availableElements, the indices still to be drawn, and playing, which is false between two
 * pieces. gameOver shows the "final" group, if there is one, before the end screen.
 */
#include "games/puzzles/puzzle_anim.h"

#include "audio/audio_manager.h"
#include "games/puzzles/piece_places.h"
#include "games/puzzles/puzzle_background_hint.h"
#include "games/puzzles/puzzle_item.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

namespace {
// The rule both the pieces and the background pictures follow when `name` starts.
bool hidesOn(const std::string& name, const std::string& group, bool hideOnAnimation, bool hideOnCompleteAnimation)
{
    // "final" ignores the group and asks for hideOnCompleteAnimation alone. A piece of group
    // "boat" with just hideOnAnimation set goes when "boat" starts and is not touched by "final".
    if (name == "final") return hideOnCompleteAnimation;
    return hideOnAnimation && !group.empty() && group == name;
}
}  // namespace

void PuzzleAnim::onCreate()
{
    DraggableGame::onCreate();
    if (rt::Object* container = itemsContainer.get()) container->setActive(false);
}

void PuzzleAnim::onEnable()
{
    rt::Object* container = itemsContainer.get();
    if (container) container->setActive(true);
    // Has to run before createNewFindable, whose hint is placed at the finalPosition recorded
    // here.
    updatePiecesFinalPosition();
    totalElements = container ? container->childCount() : 0;
    DraggableGame::onEnable();
    createNewFindable();
    if (rt::Object* piece = draggable.get()) piece->setActive(true);
    currentTime = 0;
}

void PuzzleAnim::updatePiecesFinalPosition()
{
    rt::Object* container = itemsContainer.get();
    if (!container) {
        rt::log::error("The puzzle " + object().name() + " has no itemsContainer; it has no pieces");
        return;
    }
    for (int i = 0; i < container->childCount(); ++i) {
        rt::Object& piece = *container->child(i);
        auto* item = piece.getComponent<PuzzleItem>();
        if (!item) {
            rt::log::warning("The piece " + piece.name() + " of " + object().name() +
                             " has no PuzzleItem of its own; it belongs to no animation group");
            item = &piece.addComponent<PuzzleItem>();
        }
        // The place where the piece stands now becomes its solution, so the pieces must be at
        // their solved places on entry, and this must be read before the move below.
        item->finalPosition = piece.localPosition();
        item->solved = false;
        piece.setPosition(outOfBoundsPosition);
        // outOfBoundsPosition is a world point; reading the local position back gives the same
        // place in the container's space.
        item->setInitialPosition(piece.localPosition());
        piece.setActive(false);
    }
}

PuzzleItem* PuzzleAnim::currentItem() const
{
    rt::Object* piece = toDrag.get();
    return piece ? piece->getComponent<PuzzleItem>() : nullptr;
}

void PuzzleAnim::createNewFindable()
{
    if (rt::Object* h = hint.get()) h->setActive(false);
    // Kept before draggable is overwritten, because its sorting layer is lowered further down.
    rt::Object* previous = draggable.get();
    currentValue = getRandomElement();
    // -1 means that no piece is left to draw: nothing is on offer any more and the tray goes.
    if (currentValue == -1) {
        draggable = nullptr;
        if (rt::Object* t = tray.get()) t->setActive(false);
        return;
    }
    if (previous) piecePlaces::setSortingLayer(*previous, "GameItems");
    rt::Object* piece = itemsContainer->child(currentValue);
    draggable = piece;
    createHint();
    if (auto* item = piece->getComponent<PuzzleItem>()) item->ShowPiece(showPiecePosition);
    // Must come after the previous piece is lowered: a piece put back by isWrong can be drawn
    // again at once, and would otherwise end up behind.
    piecePlaces::setSortingLayer(*piece, "GameForeground");
    playing = true;
}

void PuzzleAnim::createHint()
{
    rt::Object* piece = draggable.get();
    rt::Object* ghost = hint.get();
    if (piece && ghost)
        if (auto* item = piece->getComponent<PuzzleItem>())
            piecePlaces::copyPictureToHint(*piece, *ghost,
                                           piecePlaces::worldOf(itemsContainer.get(), item->finalPosition));
    // The wait for the hint starts anew with each piece.
    currentTime = 0;
}

void PuzzleAnim::onUpdate()
{
    DraggableGame::onUpdate();
    // Time between two pieces does not count towards the hint.
    if (!playing) return;
    currentTime += rt::runtime().clock().deltaTime;
    // Once shown, the ghost stays until createNewFindable hides it for the next piece.
    if (currentTime > hintTime)
        if (rt::Object* ghost = hint.get(); ghost && !ghost->activeSelf()) ghost->setActive(true);
}

void PuzzleAnim::touchMoved(rt::Vec2 position)
{
    if (PuzzleItem* item = currentItem()) item->stopShowing();
    if (rt::Object* piece = toDrag.get()) piece->setLocalPosition(piecePlaces::localOf(itemsContainer.get(), position));
}

void PuzzleAnim::touchEnd()
{
    PuzzleItem* item = currentItem();
    if (!item) return;
    item->dragging = false;
    rt::Object& piece = item->object();
    // The distance is in the container's units and includes depth. A piece dropped 3 across and 4
    // up from its place, at the same depth, gives 5, and is accepted only if correctDistangeRange
    // is greater than 5; an equal value is a miss.
    magnitude = (piece.localPosition() - item->finalPosition).length();
    if (magnitude < correctDistangeRange) {
        item->solved = true;
        // Snaps the piece home, so that a drop within the range leaves no visible gap.
        piece.setLocalPosition(item->finalPosition);
        piecePlaces::setSortingLayer(piece, "GameItems");
        if (!item->animationName.empty() && checkAnimationCompleted(item->animationName)) {
            showStars(&piece);
            enableAnimation(item->animationName);
        }
        startSequence("isCorrect", isCorrect());
    } else {
        isWrong();
    }
}

// A group is complete when none of its pieces is still waiting to be drawn. This relies on the
// piece in hand having left availableElements, to which isWrong returns it after a miss. With
// pieces 2 and 5 in a group, placing 2 while 5 still waits gives false; placing 5 later gives
// true.
bool PuzzleAnim::checkAnimationCompleted(const std::string& name)
{
    rt::log::info("checking if animation " + name + " is Completed");
    rt::Object* container = itemsContainer.get();
    for (int element : availableElements) {
        // An index beyond the container's children is passed over and does not hold the group
        // back.
        rt::Object* piece = container && element < container->childCount() ? container->child(element) : nullptr;
        const auto* item = piece ? piece->getComponent<PuzzleItem>() : nullptr;
        if (item && item->animationName == name) {
            rt::log::info("animation not completed: " + name);
            return false;
        }
    }
    rt::log::info("animation completed!!!: " + name);
    return true;
}

void PuzzleAnim::enableAnimation(const std::string& animname)
{
    // Pieces and background pictures that the animation replaces are hidden first, so they are not
    // drawn along with it.
    hideAnimationPiece(animname);
    rt::log::info("enabling animation: " + animname);
    rt::Object* group = animations ? animations->findChild(animname) : nullptr;
    if (group)
        group->setActive(true);
    else
        rt::log::warning("The animated puzzle " + object().name() + " has no animation named " + animname);
}

void PuzzleAnim::hideAnimationPiece(const std::string& animmame)
{
    if (rt::Object* container = itemsContainer.get())
        for (int i = 0; i < container->childCount(); ++i) {
            rt::Object& piece = *container->child(i);
            const auto* item = piece.getComponent<PuzzleItem>();
            if (item && hidesOn(animmame, item->animationName, item->hideOnAnimation, item->hideOnCompleteAnimation))
                piece.setActive(false);
        }
    if (rt::Object* hints = backgroundHintContanier.get())
        for (int i = 0; i < hints->childCount(); ++i) {
            rt::Object& picture = *hints->child(i);
            const auto* h = picture.getComponent<PuzzleBackgroundHint>();
            if (h && hidesOn(animmame, h->animationName, h->hideOnAnimation, h->hideOnCompleteAnimation))
                picture.setActive(false);
        }
}

void PuzzleAnim::disableNoFinalAnimations()
{
    if (rt::Object* all = animations.get())
        for (int i = 0; i < all->childCount(); ++i)
            if (all->child(i)->name() != "final") all->child(i)->setActive(false);
}

void PuzzleAnim::showStars(rt::Object* target)
{
    rt::Object* stars = okStars.get();
    if (!stars) return;
    // Off and on again, so that a burst still active from the last group is activated afresh at
    // the new place.
    stars->setActive(false);
    stars->setPosition(target ? target->position() : piecePlaces::worldOf(itemsContainer.get(), {}));
    stars->setActive(true);
}

rt::Sequence PuzzleAnim::isCorrect()
{
    rt::log::info("is Correct! Yupi!");
    AudioManager::PlayEffect(AudioManager::EffectAudio::ok);
    // Stops the hint's clock and makes offeredPiece return null until createNewFindable sets
    // playing again.
    playing = false;
    co_await rt::seconds(0.2);
    createNewFindable();
}

void PuzzleAnim::isWrong()
{
    rt::log::info("is Wrong!");
    PuzzleItem* item = currentItem();
    if (item) item->wrongTransition();
    // The index goes back before the next draw, so the missed piece stays in the game and its
    // group stays incomplete.
    returnUsedElement(currentValue, item && item->isBorder);
    playing = false;
    startSequence("waitAndCreateNew", waitAndCreateNew());
}

rt::Sequence PuzzleAnim::waitAndCreateNew()
{
    co_await rt::seconds(0.2);
    createNewFindable();
}

void PuzzleAnim::gameOver()
{
    rt::log::info("gameOver in PUZZLEANim");
    // Without a "final" child there are no stars and no closing animation, just the wait.
    if (animations && animations->findChild("final")) {
        disableNoFinalAnimations();
        showStars(nullptr);
        enableAnimation("final");
    }
    startSequence("waitAndGameOver", waitAndGameOver());
}

rt::Sequence PuzzleAnim::waitAndGameOver()
{
    co_await rt::seconds(delayBeforeGameOver);
    // Named through Games: a plain gameOver() would come back to this override and start the wait
    // over.
    Games::gameOver();
}

rt::Object* PuzzleAnim::offeredPiece() const { return playing ? draggable.get() : nullptr; }

std::optional<rt::Vec3> PuzzleAnim::offeredPieceHome() const
{
    rt::Object* piece = offeredPiece();
    auto* item = piece ? piece->getComponent<PuzzleItem>() : nullptr;
    // Empty between two pieces as well, since offeredPiece is null then; callers must check before
    // using the place.
    if (!item) return std::nullopt;
    return piecePlaces::worldOf(itemsContainer.get(), item->finalPosition);
}

void PuzzleAnim::registerType()
{
    rt::TypeBuilder<PuzzleAnim>("PuzzleAnim")
        .base<DraggableGame>()
        .field("itemsContainer", &PuzzleAnim::itemsContainer)
        .field("backgroundHintContanier", &PuzzleAnim::backgroundHintContanier)
        .field("showPiecePosition", &PuzzleAnim::showPiecePosition)
        .field("outOfBoundsPosition", &PuzzleAnim::outOfBoundsPosition)
        .field("animations", &PuzzleAnim::animations)
        .field("correctDistangeRange", &PuzzleAnim::correctDistangeRange)
        .field("hint", &PuzzleAnim::hint)
        .field("tray", &PuzzleAnim::tray)
        .field("hintTime", &PuzzleAnim::hintTime)
        .field("delayBeforeGameOver", &PuzzleAnim::delayBeforeGameOver);
}
