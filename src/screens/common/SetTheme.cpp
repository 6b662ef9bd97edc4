/*
 * Looks up "setTheme" plus the number; a negative number or no manager yet gives an empty string.
 */
#include "screens/common/SetTheme.h"

#include "ui/LocalizationManager.h"

std::string SetTheme(int32_t complect) {
    if (complect < 0 || !LocalizationManager::instance)
        return "";
    const std::string key = "setTheme" + std::to_string(complect);
    auto text = LocalizationManager::instance->GetLocalizedValue(key);
    return text ? *text : "";
}
