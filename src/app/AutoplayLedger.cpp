#include "app/AutoplayLedger.h"

#include <fstream>
#include <iterator>

namespace {

constexpr const char* LANGUAGES[] = {"en", "ru", "de", "es", "ua"};

std::optional<std::string> ReadIfThere(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

std::optional<std::string> CoinLedger::Check(int32_t balance, const std::string& where) const {
    if (balance == expected_)
        return std::nullopt;
    return "coins " + where + ": the game holds " + std::to_string(balance) + ", the ledger " +
           std::to_string(expected_) + " (start " + std::to_string(start_) + " + earned " + std::to_string(earned_) +
           " - spent " + std::to_string(spent_) + ")";
}

void OtherSavesWatch::Take(const std::filesystem::path& dataDir, const std::string& playedLanguage) {
    dataDir_ = dataDir;
    played_ = playedLanguage;
    files_.clear();
    for (const char* lang : LANGUAGES)
        if (lang != playedLanguage) {
            const std::string name = std::string("userData_") + lang + ".dict";
            files_[name] = ReadIfThere(dataDir_ / name);
        }
}

std::optional<std::string> OtherSavesWatch::Check() const {
    for (const auto& [name, before] : files_) {
        const std::optional<std::string> now = ReadIfThere(dataDir_ / name);
        if (now == before)
            continue;
        const char* what = !before ? "appeared" : !now ? "disappeared" : "changed";
        return "the save file " + name + " " + what + " while " + played_ + " was played";
    }
    return std::nullopt;
}
