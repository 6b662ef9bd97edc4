/*
 * Compares what the game holds with what the run expects, and words the first difference as one
 * line to report. The coin and star checks only read running totals, while the save watch needs
 * Take before Check, since Take sets the folder and the fingerprints that Check compares against.
 */
#include "app/AutoplayLedger.h"

std::optional<std::string> CoinLedger::Check(int32_t balance, const std::string& where) const {
    if (balance == expected_)
        return std::nullopt;
    return "coins " + where + ": the game holds " + std::to_string(balance) + ", the ledger " +
           std::to_string(expected_) + " (start " + std::to_string(start_) + " + earned " + std::to_string(earned_) +
           " - spent " + std::to_string(spent_) + ")";
}

std::optional<std::string> StarLedger::Check(int32_t stars, const std::string& where) const {
    if (stars == expected_)
        return std::nullopt;
    return "stars " + where + ": the game holds " + std::to_string(stars) + ", the ledger " +
           std::to_string(expected_) + " (start " + std::to_string(start_) + " + earned " + std::to_string(earned_) +
           ")";
}

void OtherSavesWatch::Take(const std::filesystem::path& dataDir, const std::string& playedLanguage) {
    dataDir_ = dataDir;
    played_ = playedLanguage;
    files_ = FingerprintSaves(dataDir_);
    // The played language's own file is expected to change, so it leaves the watch.
    files_.erase("userData_" + playedLanguage + ".dict");
}

std::optional<std::string> OtherSavesWatch::Check() const {
    const SaveFingerprints now = FingerprintSaves(dataDir_);
    for (const auto& [name, before] : files_) {
        // at() cannot throw here: FingerprintSaves enters the same names on each call, with
        // nullopt for a missing file.
        const std::optional<uint64_t> after = now.at(name);
        if (after == before)
            continue;
        const char* what = !before ? "appeared" : !after ? "disappeared" : "changed";
        return "the save file " + name + " " + what + " while " + played_ + " was played";
    }
    return std::nullopt;
}
