#pragma once
// A small world for the hub's tests: a temporary streaming-assets folder and
// data folder, in-memory preferences, a fixed clock, level-set archives written
// from word lists, and the log lines of the test. Every test starts from the
// hub of its own, made with the fixture and gone with it.

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameHub.h"
#include "core/GameSaveIo.h"
#include "core/SaveFile.h"
#include "crossword/GridAsset.h"
#include "crossword/LevelArchiveLayout.h"
#include "crossword/Letters.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/services/MemoryPreferences.h"

namespace GameTest {

// The words of every level of a set, for one language or all five.
using SetWords = std::vector<std::vector<std::string>>;

// A grid that lays word k across row k from column 0: valid, if not a crossword.
inline Grid GridOf(const std::vector<std::string>& words) {
    Grid grid(Grid::LEVEL_ROWS, Grid::LEVEL_COLS);
    Level level;
    for (size_t k = 0; k < words.size(); ++k) {
        level.words.push_back(Word{words[k], std::nullopt});
        const auto letters = LettersOfAnswer(words[k]);
        for (size_t i = 0; i < letters.size(); ++i) {
            auto cell = std::make_shared<CrosswordCell>(letters[i]);
            cell->across.emplace();
            cell->across->push_back(CrosswordCellNode(i == 0, static_cast<int32_t>(k), static_cast<int32_t>(i)));
            grid.rowList.at(k).cells.at(i) = cell;
        }
    }
    grid.level = level;
    return grid;
}

// Writes "levels" + set into `folder`: every level of `levels` in every
// language of `languages` (the same words in each), skipping the named
// (level, language) assets.
inline std::filesystem::path WriteArchive(const std::filesystem::path& folder, int set, const SetWords& levels,
                                          std::vector<std::string> languages = {"en", "ru", "de", "es", "ua"},
                                          std::vector<std::pair<int, std::string>> skip = {}) {
    std::filesystem::create_directories(folder);
    const auto path = folder / LevelArchiveFileName(set);
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw std::runtime_error("cannot write " + path.string());
    std::vector<std::unique_ptr<std::string>> keep;
    auto add = [&](const std::string& name, std::string bytes) {
        keep.push_back(std::make_unique<std::string>(std::move(bytes)));
        zip_source_t* source = zip_source_buffer(zip, keep.back()->data(), keep.back()->size(), 0);
        zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE);
    };
    for (size_t level = 0; level < levels.size(); ++level) {
        add(LevelPictureName(set, static_cast<int>(level)), "jpeg");
        for (const auto& lang : languages) {
            bool skipped = false;
            for (const auto& [l, code] : skip)
                skipped |= (l == static_cast<int>(level) && code == lang);
            if (!skipped)
                add(LevelAssetName(set, static_cast<int>(level), lang), WriteGridAsset(GridOf(levels[level])));
        }
    }
    zip_close(zip);
    return path;
}

// Twelve levels of three words each, distinct per level ("A0", ...) so a test
// can tell which level is current.
inline SetWords TwelveLevels(const std::string& prefix = "W") {
    SetWords levels;
    for (int l = 0; l < LEVELS_PER_SET; ++l)
        levels.push_back({prefix + "ONE" + std::to_string(l), prefix + "TWO", prefix + "THREE"});
    return levels;
}

class GameWorld : public testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        root = std::filesystem::temp_directory_path() /
               ("game-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        assets = root / "assets";
        dataDir = root / "data";
        std::filesystem::create_directories(assets);
        std::filesystem::create_directories(dataDir);
        ResetSaveIoForTests();
        hub.platform.preferences = &preferences;
        hub.platform.clock = &clock;
        hub.platform.streamingAssetsPath = assets.string();
        hub.platform.persistentDataPath = dataDir.string();
        Log::SetQuiet(true);
        listener = Log::AddListener([this](bool isError, std::string_view line) {
            (isError ? errors : lines).emplace_back(line);
        });
    }
    void TearDown() override {
        Log::RemoveListener(listener);
        ResetSaveIoForTests();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // A chosen language, as start-up leaves it before loading the record.
    void ChooseLanguage(const std::string& code) {
        hub.lang = code;
        hub.userDataFileName = "/userData_" + code + ".dict";
    }
    std::optional<UserData> SavedRecord(const std::string& code = "en") const {
        auto result = SaveFile::Load(dataDir / ("userData_" + code + ".dict"));
        return result.status == SaveFile::Status::Loaded ? result.userData : std::nullopt;
    }
    UserData& U() { return *hub.userData; }
    LevelData* LevelEntry(int set, int level) {
        auto* complect = U().complectsData ? U().complectsData->Find(set) : nullptr;
        if (!complect || !complect->has_value() || !(*complect)->levelsData)
            return nullptr;
        auto* entry = (*complect)->levelsData->Find(level);
        return entry && entry->has_value() ? &**entry : nullptr;
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        for (const auto& l : errors)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::filesystem::path root, assets, dataDir;
    MemoryPreferences preferences;
    FixedClock clock{LocalDateTime{2026, 12, 22, 10, 0, 0}};
    // The test's own services; the preferences and clock above outlive it.
    GameHub hub;
    std::vector<std::string> lines, errors;
    int listener = 0;
};

// A level's entry with these solved flags and, per word, this many letter flags.
inline LevelData LevelWith(const std::vector<bool>& solved, const std::vector<int>& letters) {
    LevelData level;
    level.opened = true;
    level.wordsStatus.emplace();
    level.openedLetters.emplace();
    level.hidedLetters.emplace();
    for (size_t k = 0; k < solved.size(); ++k) {
        level.wordsStatus->Add(static_cast<int32_t>(k), solved[k]);
        level.openedLetters->Add(static_cast<int32_t>(k), BoolList::Filled(letters.at(k), false));
        level.hidedLetters->Add(static_cast<int32_t>(k), false);
    }
    return level;
}

inline std::vector<bool> Statuses(const LevelData& level) {
    std::vector<bool> out;
    for (const auto& e : *level.wordsStatus)
        out.push_back(e.value);
    return out;
}

}  // namespace GameTest
