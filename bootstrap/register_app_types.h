// Every app module's component types and resets, bottom layer first, then the
// bootstrap's own: what a session needs before it loads a scene. Safe to call again.
#pragma once

void registerAppTypes();
