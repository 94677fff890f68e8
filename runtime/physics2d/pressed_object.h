// What the child just touched: the world object under this frame's new press.
// The world controllers and the items that handle their own touches all ask
// the same question, so they agree on what a press is.
#pragma once

#include "runtime/objects/layers.h"

namespace rt {

class Camera;
class Input;
class Object;

// Whether an interface element under the press keeps it from the world behind.
enum class InterfaceCover { Blocks, LetsThrough };

// The frontmost object on a layer of `mask` under the press that began this
// frame, or none. The press is the primary mouse button when it went down this
// frame, otherwise the one touch down when it began this frame; with two or
// more fingers down and no click there is none. Its screen point lands in the
// world through `camera`. With InterfaceCover::Blocks a press over an interface
// element (Input::isPointerOverUi) finds none.
Object* pressedObject(const Input& input, const Camera& camera, LayerMask mask,
                      InterfaceCover cover = InterfaceCover::Blocks);

}  // namespace rt
