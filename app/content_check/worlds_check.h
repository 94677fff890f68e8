// The registry against the content: every registered world has its scene
// (Scenes/<scene>.xml) and its music, every themed world its crafts record,
// and every world button of the home leads to a registered world. A gap
// shows up only when a child touches that button or enters that world.
#pragma once

class ContentReport;

// After start-up: the registry is filled, the pins are loaded and the home is live.
void checkWorlds(ContentReport& report);
