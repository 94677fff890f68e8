// The process's heap and the system: freed memory goes back to the system
// where the C library allows it, so a resident-memory figure falls when
// pictures and textures are given back.
#pragma once

namespace rt {

// Once at start-up: large blocks are always mapped on their own, so freeing
// one gives it back at once (glibc otherwise raises its threshold after the
// first large free and keeps later ones in the heap).
void returnLargeBlocksPromptly();

// Gives the heap's free pages back to the system; nothing where the C
// library has no way to.
void trimHeap();

}  // namespace rt
