/*
 * Restores the run-time flags by expanding their field list as assignments.
 */
#include "core/app_manager.h"

void AppManager::ResetToDefaults()
{
#define X(type, name, value) name = value;
    APP_MANAGER_FIELDS(X)
#undef X
}
