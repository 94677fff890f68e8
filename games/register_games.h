// The games module's component types, and the reset of its statics.
#pragma once

void registerGames();
