#pragma once
// A small world for the puzzle screen: levels laid out by hand (each word at a
// row and column, across or down), written into a set archive, made current
// through the catalogue as the game does, and the scene "GAME" built on a
// headless engine. Helpers tap cells and letter buttons the way a player does.

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameTestSupport.h"
#include "crossword/PlacedWords.h"
#include "screens/common/BaseScreenFixture.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScriptReader.h"
#include "engine/ScriptRunner.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/services/Random.h"
#include "rules/GameEngine.h"
#include "screens/game/GameController.h"
#include "screens/game/GameScene.h"
#include "ui/CrossWordCell.h"

namespace GameScreenTest {

using PlacedWords::Placed;
using LevelLayout = std::vector<Placed>;
using PlacedWords::GridOf;

// "levels" + set with these levels in English (a picture that is no JPEG).
inline void WriteLayouts(const std::filesystem::path& folder, int set, const std::vector<LevelLayout>& levels) {
    std::filesystem::create_directories(folder);
    const auto path = folder / LevelArchiveFileName(set);
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(zip);
    std::vector<std::unique_ptr<std::string>> keep;
    auto add = [&](const std::string& name, std::string bytes) {
        keep.push_back(std::make_unique<std::string>(std::move(bytes)));
        zip_file_add(zip, name.c_str(), zip_source_buffer(zip, keep.back()->data(), keep.back()->size(), 0),
                     ZIP_FL_OVERWRITE);
    };
    for (size_t l = 0; l < levels.size(); ++l) {
        add(LevelPictureName(set, static_cast<int>(l)), "jpeg");
        add(LevelAssetName(set, static_cast<int>(l), "en"), WriteGridAsset(GridOf(levels[l])));
    }
    zip_close(zip);
}

// The board of the fixtures: a crossing pair (CAT across, MAP down through its A).
inline LevelLayout CrossingPair() { return {{"CAT", 2, 2, true}, {"MAP", 1, 3, false}}; }

class GameScreen : public GameTest::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        ChooseLanguage("en");
        InstallGameRules(hub);
        SeedSharedRandom(11);
        hub.userData = std::make_shared<UserData>();
        U().money = 500;
        U().complectsData.emplace();
        U().remoteContent.emplace();
        engine = std::make_unique<Engine>(backend);
        engine->RegisterScene("GAME", [this](Engine& e) { BuildGameScene(hub, e); });
        engine->RegisterScene("LEVELS", [](Engine& e) { e.CreateNode("LevelsScreen"); });
    }
    void TearDown() override {
        engine.reset();
        GameWorld::TearDown();
    }

    // Makes level `level` of set `set` current (levels of a 12-level set: the
    // ones given, then filler levels) and lets `tweak` change its progress
    // before the scene starts.
    void Open(int set, int level, std::vector<LevelLayout> levels,
              const std::function<void(LevelData&)>& tweak = {}) {
        const LevelLayout filler{{"DOG", 0, 0, true}, {"DUCK", 0, 0, false}};
        for (auto& l : levels)
            if (l.empty())
                l = filler;
        while (levels.size() < 12)
            levels.push_back(filler);
        hub.UnloadLevelAssets();   // a case of a table writes the set anew
        WriteLayouts(assets, set, levels);
        if (set > 0)
            WriteLayouts(assets, 0, std::vector<LevelLayout>(12, CrossingPair()));
        ASSERT_TRUE(hub.InitComplect(set)) << testing::PrintToString(errors);
        ASSERT_TRUE(hub.InitLevel(set, level));
        if (tweak)
            tweak(*LevelEntry(set, level));
        engine->LoadSceneNow("GAME");
        engine->Step();
        game = engine->Root().FindChild("GameScreen")->GetComponent<GameController>();
        ASSERT_TRUE(game);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Step();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    GameView& V() { return game->view; }
    CrossWordCell* Cell(int r, int c) { return V().crosswordCells.at(static_cast<size_t>(r * 14 + c)); }
    std::string Text(int r, int c) { return Cell(r, c)->text->text; }
    std::string SpriteOf(int r, int c) { return Cell(r, c)->GetNode().GetComponent<Image>()->sprite.name; }
    bool Locked(int r, int c) { return Cell(r, c)->guessed; }
    void TapCell(int r, int c) { Cell(r, c)->GetNode().GetComponent<Button>()->Click(); }
    // Taps the first free, interactable letter button showing `letter`; false when none.
    bool TapLetter(const std::string& letter) {
        for (size_t i = 0; i < 14; ++i) {
            Button* b = V().letters[i];
            if (V().letterTexts[i]->text == letter && b->IsInteractable() &&
                game->puzzle.PositionOf(static_cast<int32_t>(i)) < 0) {
                b->Click();
                return true;
            }
        }
        return false;
    }
    void Spell(const std::string& letters) {
        for (const auto& l : SplitLetters(letters))
            ASSERT_TRUE(TapLetter(l)) << "no button for " << l;
    }
    bool Shows(Node* n) { return n && n->ActiveInHierarchy(); }
    // Solves level `level` of set 1 (CAT and MAP) by spelling both words, up
    // to the level panel.
    void PlayCrossingPair(int level) {
        Open(1, level, std::vector<LevelLayout>(12, CrossingPair()));
        TapCell(2, 2);
        Frames(1);
        Spell("CAT");
        Seconds(1);
        TapCell(1, 3);
        Frames(1);
        Spell("MP");
        Seconds(1.5);
        ASSERT_TRUE(Shows(V().finishLevelPanel));
    }
    void PressBack() { PressBackKey(*engine); }
    std::vector<bool> Solved(int set, int level) { return GameTest::Statuses(*LevelEntry(set, level)); }
    int CountLogged(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Runs a script file of tests/screens/scripts on the open scene; "" when it passed.
    std::string RunScript(const std::string& file) {
        const std::string path = std::string(CROSSWORD_SOURCE_DIR) + "/tests/screens/scripts/" + file;
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.empty())
            return "cannot read " + path;
        ScriptRunner runner(*engine, ReadScript(text), file);
        while (runner.BeforeFrame())
            engine->Step();
        return runner.Failed() ? runner.Failure() : "";
    }

    HeadlessBackend backend;
    std::unique_ptr<Engine> engine;
    GameController* game = nullptr;
};

}  // namespace GameScreenTest
