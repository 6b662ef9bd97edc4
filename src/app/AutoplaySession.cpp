/*
 * Carries the autoplay's expectations from one run to the next as a JSON file in the data folder,
 * and fingerprints the save files so that a change between runs shows. Load gives nullopt when
 * there is no file to open, which means a first run, and throws when the content cannot be used.
 * CheckSaves then compares the stored fingerprints with fresh ones before play goes on. Save
 * replaces the file with the new totals and must get fingerprints taken after the last write to
 * the saves, or the next run reports a change.
 */
#include "app/AutoplaySession.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"

namespace {

constexpr const char* LANGUAGES[] = {"en", "ru", "de", "es", "ua"};
constexpr int VERSION = 1;

// A file that exists but cannot be opened also counts as missing here.
std::optional<std::string> ReadIfThere(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

std::string Hex(uint64_t value) {
    // Sixteen digits and the closing null. The zero padding matters, because FromHex refuses
    // shorter text: 255 is written as 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

uint64_t FromHex(const std::string& text) {
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops quietly at the first character that is not a hex digit, so the end is
    // compared as well: "12xy" would otherwise read as 0x12. The length test refuses "ff", which
    // parses but was not written by Hex.
    if (ec != std::errc() || end != text.data() + text.size() || text.size() != 16)
        throw std::runtime_error("the fingerprint \"" + text + "\" is not 16 hexadecimal digits");
    return value;
}

}  // namespace

uint64_t Fingerprint(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;   // FNV-1a
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

SaveFingerprints FingerprintSaves(const std::filesystem::path& dataDir) {
    SaveFingerprints out;
    for (const char* lang : LANGUAGES) {
        const std::string name = std::string("userData_") + lang + ".dict";
        const std::optional<std::string> bytes = ReadIfThere(dataDir / name);
        // A missing file keeps its entry with nullopt, so its later appearance is noticed. An
        // empty file has a fingerprint and is not the same as a missing one.
        out[name] = bytes ? std::optional<uint64_t>(Fingerprint(*bytes)) : std::nullopt;
    }
    return out;
}

std::string DayText(int64_t daysSinceEpoch) {
    // A day number becomes the seconds at its midnight: day 1 is 86400, printed as 1970-01-02.
    const LocalDateTime day = LocalDateTime::FromSecondsSinceEpoch(daysSinceEpoch * 86400);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

std::optional<AutoplaySession> AutoplaySession::Load(const std::filesystem::path& dataDir) {
    const std::optional<std::string> text = ReadIfThere(dataDir / FILE_NAME);
    if (!text)
        return std::nullopt;
    try {
        const nlohmann::json j = nlohmann::json::parse(*text);
        // Only the exact version is accepted. This throw, like those for a missing key or a wrong
        // type, is caught below and leaves with the file's name in front.
        if (j.at("version").get<int>() != VERSION)
            throw std::runtime_error("version " + j.at("version").dump() + " is not " + std::to_string(VERSION));
        AutoplaySession s;
        s.runs = j.at("runs").get<int>();
        s.levels = j.at("levels").get<int>();
        for (const auto& [lang, coins] : j.at("coins").items())
            s.coins[lang] = coins.get<int64_t>();
        // A session begun before stars counted has none on its books: each
        // language's stars are taken from its record when its main screen shows.
        if (j.contains("stars"))
            for (const auto& [lang, stars] : j.at("stars").items())
                s.stars[lang] = stars.get<int64_t>();
        for (const auto& [name, print] : j.at("saves").items())
            s.saves[name] = print.is_null() ? std::nullopt : std::optional<uint64_t>(FromHex(print.get<std::string>()));
        const nlohmann::json& gift = j.at("gift");
        if (!gift.at("day").is_null()) {
            // The file holds only the date, so midnight is added to make the full date and time
            // that is parsed. DayText writes the same form, so the day number survives saving and
            // loading.
            const std::optional<LocalDateTime> day = LocalDateTime::Parse(gift.at("day").get<std::string>() + "T00:00:00");
            if (!day)
                throw std::runtime_error("the gift day " + gift.at("day").dump() + " is not a date");
            s.giftDay = day->DaysSinceEpoch();
        }
        s.giftStreak = gift.at("streak").get<int32_t>();
        return s;
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the session file ") + FILE_NAME + " cannot be read: " + e.what());
    }
}

void AutoplaySession::Save(const std::filesystem::path& dataDir) const {
    nlohmann::json j;
    j["version"] = VERSION;
    j["runs"] = runs;
    j["levels"] = levels;
    j["coins"] = nlohmann::json::object();
    for (const auto& [lang, balance] : coins)
        j["coins"][lang] = balance;
    j["stars"] = nlohmann::json::object();
    for (const auto& [lang, count] : stars)
        j["stars"][lang] = count;
    j["saves"] = nlohmann::json::object();
    for (const auto& [name, print] : saves)
        j["saves"][name] = print ? nlohmann::json(Hex(*print)) : nlohmann::json(nullptr);
    j["gift"] = {{"day", giftDay ? nlohmann::json(DayText(*giftDay)) : nlohmann::json(nullptr)},
                 {"streak", giftStreak}};
    // A failed write is not caught here; the exception goes to the caller.
    WriteFileAtomically(dataDir / FILE_NAME, j.dump(2) + "\n");
}

std::optional<std::string> AutoplaySession::CheckSaves(const SaveFingerprints& now) const {
    for (const auto& [name, before] : saves) {
        auto it = now.find(name);
        // A name that the fresh map lacks is treated like a missing file. Names found only in the
        // fresh map are not compared.
        const std::optional<uint64_t> after = it == now.end() ? std::nullopt : it->second;
        if (after == before)
            continue;
        const char* what = !before ? "appeared" : !after ? "disappeared" : "changed";
        return "the save file " + name + " " + what + " between runs";
    }
    return std::nullopt;
}
