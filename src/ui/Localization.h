#pragma once
// One language's interface texts: text key -> text. The five assets come from
// content/localization/<code>.json in the saved form of the dictionary,
// {"items": {"keys": [...], "values": [...]}}, and stand in the hub in
// language-number order (0 "en", 1 "ru", 2 "de", 3 "ua", 4 "es").

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/SerializableDictionary.h"

class GameHub;

struct Localization {
    StringStringDictionary items;

    // Throws std::runtime_error naming the source when the text is not that form.
    static Localization FromJson(std::string_view text, std::string_view sourceName);
};

// The five assets from a folder, in language-number order. A missing or
// damaged file is logged and gives an empty asset (its labels show no text),
// so the game still starts.
std::vector<std::shared_ptr<Localization>> LoadLocalizationAssets(const std::filesystem::path& folder);

// Lets start-up hand the chosen language's asset to the localisation manager.
void InstallLocalization(GameHub& hub);
