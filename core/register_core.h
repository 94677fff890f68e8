// The configuration, world registry and scene flow: their component types and their reset.
#pragma once

void registerCore();
