// App statics (preferences, managers, registries) back to how a fresh start has
// them, for tests and benchmarks that run many sessions in one process. Each
// module adds its own reset from its register function (register_core.h and
// the like), so nobody keeps a list of them.
#pragma once

void addAppReset(void (*reset)());
// Every reset added, in the order they were added.
void ResetAppServices();
