// Music and effects: their component types and their reset.
#pragma once

void registerAudio();
