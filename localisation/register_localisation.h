// Languages, texts and pins: their component types and their reset.
#pragma once

void registerLocalisation();
