/*
 * Answers each calm-mode question from AppManager::calmMode, keeping no state.
 */
#include "core/calm_motion.h"

#include "core/app_manager.h"

namespace {
// Serves both swing and pace, so CalmMotion::rate drops to a quarter.
constexpr float kCalmShare = 0.5f;
}

float CalmMotion::amplitude() { return AppManager::calmMode ? kCalmShare : 1.0f; }

float CalmMotion::pace() { return AppManager::calmMode ? kCalmShare : 1.0f; }

bool CalmMotion::steady() { return AppManager::calmMode; }
