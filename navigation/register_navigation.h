// Camera flights, the home map, the world scene controller and the pop-up: their component types.
#pragma once

void registerNavigation();
