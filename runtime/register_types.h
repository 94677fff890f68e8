// Registers every component type of the runtime by name, with its content
// fields, so that scene and template files can create them: the camera, the
// 2D colliders, audio players, animators, the interface types (text labels
// among them), and the world drawables (sprites, lines, trails). Call once at
// start-up, before content is read; calling again is harmless.
#pragma once

namespace rt {

void registerRuntimeTypes();

}  // namespace rt
