#pragma once
// Installation settings: what comes with an installed game rather than being
// written into the program - the level bucket's endpoint, name and keys, the
// advert unit and test-device identifiers, the privacy-policy address and the
// application identifier. Read from a JSON file (--settings FILE, by default
// settings.json in the persistent data folder); docs/settings.md describes it.
// A missing or broken file gives one clear log line and the defaults, with
// which the game plays offline. The keys are secrets: nothing here ever puts a
// key, or the text of the file, into a log line or a message.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct BucketSettings {
    std::string endpoint;   // "https://host[:port]"; empty: no remote sets
    std::string name;
    std::string accessKey;
    std::string secretKey;  // secret

    bool Configured() const { return !endpoint.empty() && !name.empty(); }
};

struct AdvertSettings {
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedVideoUnitId;
    std::vector<std::string> testDeviceIds;
};

struct Settings {
    static constexpr const char* FILE_NAME = "settings.json";
    // A settings file holds a few hundred bytes; a larger one is not read.
    static constexpr size_t MAX_FILE_BYTES = 256 * 1024;

    BucketSettings bucket;
    AdvertSettings adverts;
    std::string privacyPolicyUrl;
    std::string applicationId;
    // The whole file as read (an empty object for defaults), for the parts of the
    // game that keep extra settings of their own (the local adverts' timings).
    nlohmann::json raw = nlohmann::json::object();

    // Parses the text. A field of the wrong kind keeps its default and is logged
    // by name; text that is not a JSON object gives the defaults and one log line
    // that says where it broke, never what it held.
    static Settings FromJson(std::string_view text, std::string_view sourceName);
    // Reads the file; missing, unreadable, not a regular file or larger than
    // MAX_FILE_BYTES: defaults and one log line.
    static Settings Load(const std::filesystem::path& path);
    static std::filesystem::path DefaultPath(const std::filesystem::path& persistentDataFolder);

    // One line for the log: what is configured, with every key shown as "set" or "not set".
    std::string Summary() const;
};
