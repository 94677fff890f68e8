/*
 * Calls each component family's own registration in turn; it keeps no guard, so a repeated call
 * runs them all again and relies on each to accept that.
 */
#include "runtime/register_types.h"

#include "runtime/animation/animation_types.h"
#include "runtime/audio/audio_player.h"
#include "runtime/camera/camera.h"
#include "runtime/physics2d/collider2d.h"
#include "runtime/rendering/line_renderer.h"
#include "runtime/rendering/sprite_mask.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/rendering/trail_renderer.h"
#include "runtime/ui/register_ui_types.h"
#include "runtime/ui/text_label.h"

namespace rt {

void registerRuntimeTypes()
{
    Camera::registerType();
    Collider2D::registerTypes();
    AudioPlayer::registerType();
    RichTextLabel::registerType();  // and TextLabel, its base
    registerUiTypes();
    SpriteRenderer::registerType();
    SpriteMask::registerType();
    LineRenderer::registerType();
    TrailRenderer::registerType();
    // A new component with animated properties therefore belongs above this call.
    registerAnimationTypes();  // after the types whose properties it animates
}

}  // namespace rt
