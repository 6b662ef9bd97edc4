/*
 * Turns JSON text into game settings, starting from the built-in values and replacing each field
 * only when its own entry passes a check. A missing key keeps the default silently; a bad one
 * keeps it and logs the reason. Load reads the file whole and hands it to FromJson, with the path
 * as the name used in log lines.
 */
#include "core/GameData.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

void Problem(std::string_view source, std::string_view what) {
    Log::Error("Game data " + std::string(source) + ": " + std::string(what));
}

}  // namespace

GameData GameData::FromJson(std::string_view text, std::string_view source) {
    GameData data;
    // The false turns exceptions off: malformed text yields a discarded value, caught by the next
    // test.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Problem(source, "is not a JSON object, the built-in values are used");
        return data;
    }
    if (auto it = json.find("androidGameId"); it != json.end()) {
        if (it->is_string())
            data.androidGameId = it->get<std::string>();
        else
            Problem(source, "androidGameId is not a string");
    }
    if (auto it = json.find("dailyRewardEnabled"); it != json.end()) {
        if (it->is_boolean())
            data.dailyRewardEnabled = it->get<bool>();
        else
            Problem(source, "dailyRewardEnabled is not true or false");
    }
    if (auto it = json.find("complectsCount"); it != json.end()) {
        // The range is tested in 64 bits before narrowing: 4294967297 is refused here, whereas cut
        // to 32 bits it would pass as 1.
        if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 10000)
            data.complectsCount = it->get<int32_t>();
        else
            Problem(source, "complectsCount is not a count of sets");
    }
    if (auto it = json.find("dailyRewards"); it != json.end()) {
        // Gathered separately and moved in only if every entry passes, so [50, -1, 70] leaves the
        // built-in table whole instead of a list holding just 50.
        std::vector<int32_t> rewards;
        bool good = it->is_array() && !it->empty();
        if (good)
            for (const auto& v : *it) {
                if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 1000000) {
                    good = false;
                    break;
                }
                rewards.push_back(v.get<int32_t>());
            }
        if (good)
            data.dailyRewards = std::move(rewards);
        else
            Problem(source, "dailyRewards is not a non-empty list of coin amounts");
    }
    return data;
}

GameData GameData::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Problem(path.string(), "cannot be read, the built-in values are used");
        return GameData{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromJson(text.str(), path.string());
}
