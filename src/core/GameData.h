#pragma once
// The designer-set configuration of the game: the daily gift table, how many
// level sets ship with the game, and the application identifier. Read from
// content/gamedata.json; the application identifier comes from the
// installation settings when the file leaves it empty.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct GameData {
    std::string androidGameId;
    bool dailyRewardEnabled = true;
    std::vector<int32_t> dailyRewards{20, 30, 40, 50, 60, 80, 100};
    int32_t complectsCount = 15;

    // Reads the JSON text; a field that is missing or of the wrong kind keeps its
    // default, and each such field is logged. An empty `dailyRewards` keeps the
    // default table, since the gift needs at least one entry.
    static GameData FromJson(std::string_view text, std::string_view sourceName);
    // Reads the file; a missing or unreadable file gives the defaults and one log line.
    static GameData Load(const std::filesystem::path& path);
};
