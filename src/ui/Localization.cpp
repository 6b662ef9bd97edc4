/*
 * Turns the per-language JSON files into shared text tables and puts a hook on the hub that hands
 * one of them to the live manager. Loading keeps one slot per language code even when a file
 * fails, so a language number can index the list directly. The hook looks at the hub's list when
 * it is called, so the list may be filled after the hook is installed.
 */
#include "ui/Localization.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/GameHub.h"
#include "core/Language.h"
#include "engine/Log.h"
#include "ui/LocalizationManager.h"

Localization Localization::FromJson(std::string_view text, std::string_view source) {
    Localization localization;
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        localization.items.FromJson(json.at("items"));
    } catch (const nlohmann::json::exception& e) {
        // JSON errors, from bad syntax to a missing "items", leave here as one exception type that
        // names the source.
        throw std::runtime_error(std::string(source) + " is not a localisation asset: " + e.what());
    }
    // Unequal arrays are not fatal: three keys with two values load two texts and count one
    // dropped key.
    if (size_t dropped = localization.items.DroppedOnLoad())
        Log::Error(std::string(source) + ": " + std::to_string(dropped) + " keys have no text and are left out");
    return localization;
}

std::vector<std::shared_ptr<Localization>> LoadLocalizationAssets(const std::filesystem::path& folder) {
    std::vector<std::shared_ptr<Localization>> assets;
    for (std::string_view code : Language::BY_NUMBER) {
        const std::filesystem::path path = folder / (std::string(code) + ".json");
        auto asset = std::make_shared<Localization>();
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::Error("Localization " + path.string() + " cannot be read; its texts are empty");
        } else {
            std::ostringstream text;
            text << in.rdbuf();
            try {
                *asset = Localization::FromJson(text.str(), path.string());
            } catch (const std::exception& e) {
                Log::Error(std::string(e.what()) + "; its texts are empty");
            }
        }
        // Runs after a failure too: skipping a slot would shift the later languages to wrong
        // numbers.
        assets.push_back(std::move(asset));
    }
    return assets;
}

void InstallLocalization(GameHub& hub) {
    // The hook holds the hub by reference, so the hub must outlive it.
    hub.hooks.loadLocalizedText = [&hub](int langNumber) {
        if (!LocalizationManager::instance) {
            Log::Error("No localization manager to load the texts into");
            return;
        }
        if (langNumber < 0 || static_cast<size_t>(langNumber) >= hub.localizations.size() ||
            !hub.localizations[static_cast<size_t>(langNumber)]) {
            Log::Error("No localization asset for language number " + std::to_string(langNumber));
            return;
        }
        LocalizationManager::instance->LoadLocalizedText(hub.localizations[static_cast<size_t>(langNumber)]);
    };
}
