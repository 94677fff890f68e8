/*
 * Restores the preferences by expanding their field list as assignments.
 */
#include "core/app_preferences.h"

void AppPreferences::ResetToDefaults()
{
#define X(type, name, value) name = type(value);
    APP_PREFERENCES_FIELDS(X)
#undef X
}
