#pragma once
// What one autoplay run leaves for the next in the same data folder
// ("autoplay-session.json"), so that a sequence of runs (restarts, one a day
// through --now) is checked as one session: the coins each language's record
// must hold and the stars, a fingerprint of every save file as the last run left it, and the
// day and run of days of the last daily gift collected.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/Clock.h"

// A 64-bit fingerprint of every save file ("userData_<lang>.dict") in a data
// folder, by file name; nullopt for a file that is not there.
using SaveFingerprints = std::map<std::string, std::optional<uint64_t>>;
SaveFingerprints FingerprintSaves(const std::filesystem::path& dataDir);
uint64_t Fingerprint(const std::string& bytes);

struct AutoplaySession {
    static constexpr const char* FILE_NAME = "autoplay-session.json";

    int runs = 0;                           // runs that ended with every check held
    int levels = 0;                         // levels they played in all
    std::map<std::string, int64_t> coins;   // language code -> the balance its record must hold
    std::map<std::string, int64_t> stars;   // language code -> the stars its record must hold
    SaveFingerprints saves;                 // as the last run left them
    std::optional<int64_t> giftDay;         // days since 1970 of the last gift collected
    int32_t giftStreak = 0;                 // gifts collected on consecutive days up to that one

    // nullopt with no file (a new session); throws std::runtime_error with the
    // reason when the file is there but cannot be read.
    static std::optional<AutoplaySession> Load(const std::filesystem::path& dataDir);
    // Written atomically; throws std::system_error when it cannot be.
    void Save(const std::filesystem::path& dataDir) const;

    // nullopt when the save files are as the last run left them; otherwise the line to report.
    std::optional<std::string> CheckSaves(const SaveFingerprints& now) const;
};

// "2026-12-23" for a count of days since 1970-01-01.
std::string DayText(int64_t daysSinceEpoch);
