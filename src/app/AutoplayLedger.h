#pragma once
// The autoplay's own books: every coin the game should have paid or taken
// since the run began, every star the player should have earned, and the save
// files of the languages not being played, byte for byte. Each check gives one
// plain line when something does not add up.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/AutoplaySession.h"

class CoinLedger {
public:
    void Start(int32_t balance) { start_ = expected_ = balance; }
    void Earn(int32_t amount) { expected_ += amount; earned_ += amount; }
    void Spend(int32_t amount) { expected_ -= amount; spent_ += amount; }
    int64_t Expected() const { return expected_; }
    // nullopt when the balance is what the ledger says; otherwise the line to report.
    std::optional<std::string> Check(int32_t balance, const std::string& where) const;

private:
    int64_t start_ = 0, expected_ = 0, earned_ = 0, spent_ = 0;
};

// Stars: one for every word the autoplay's own letters solved (with a letter
// hint or the tutorial's letter among them), none for the words the word hint
// solved.
class StarLedger {
public:
    void Start(int32_t stars) { start_ = expected_ = stars; }
    void Earn(int32_t stars) { expected_ += stars; earned_ += stars; }
    int64_t Expected() const { return expected_; }
    // nullopt when the count is what the ledger says; otherwise the line to report.
    std::optional<std::string> Check(int32_t stars, const std::string& where) const;

private:
    int64_t start_ = 0, expected_ = 0, earned_ = 0;
};

// The fingerprints of every save file ("userData_<lang>.dict") in the data
// folder except the one of the language being played.
class OtherSavesWatch {
public:
    void Take(const std::filesystem::path& dataDir, const std::string& playedLanguage);
    // nullopt when every watched file is as it was (still missing, if it was missing).
    std::optional<std::string> Check() const;
    const std::string& Played() const { return played_; }

private:
    std::filesystem::path dataDir_;
    std::string played_;
    SaveFingerprints files_;
};
