// The show/hide motions' component types.
#pragma once

void registerTransitions();
