// The worlds' animated items and state callbacks: their component types.
#pragma once

void registerWorlds();
