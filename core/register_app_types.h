// Registers every app component type by the name content files use.
#pragma once

void registerAppTypes();
