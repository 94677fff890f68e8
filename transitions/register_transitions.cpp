#include "transitions/register_transitions.h"

#include "transitions/fade_in_fade_out.h"
#include "transitions/fade_in_text_mesh.h"
#include "transitions/fade_sprite.h"
#include "transitions/move_in_move_out.h"
#include "transitions/scale_beating.h"
#include "transitions/scale_in_fade_out.h"
#include "transitions/scale_in_move_out.h"
#include "transitions/scale_when_enabled.h"

void registerTransitions()
{
    FadeInFadeOut::registerType();
    ScaleInFadeOut::registerType();
    ScaleInMoveOut::registerType();
    MoveInMoveOut::registerType();
    FadeSprite::registerType();
    FadeInTextMesh::registerType();
    ScaleWhenEnabled::registerType();
    ScaleBeating::registerType();
}
