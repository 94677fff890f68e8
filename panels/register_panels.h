// The parental gate and the grown-ups' panels: their component types.
#pragma once

void registerPanels();
