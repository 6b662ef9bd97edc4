/*
 * Reads the stored preference on each call, so a changed setting counts from the next question on.
 */
#include "ui/Motion.h"

#include <string>

#include "core/Game.h"
#include "engine/services/Preferences.h"

bool ReduceMotion() {
    const IPreferences* preferences = Game::platform.preferences;
    return preferences && preferences->GetInt(std::string(REDUCE_MOTION_KEY), 0) != 0;
}
