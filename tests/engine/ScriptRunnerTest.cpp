// Running scripts against a small scene: finding nodes by name and path,
// ambiguous names, taps that must fail, and what a failure line says.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/EngineFixture.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/NodeFinder.h"
#include "engine/ScriptRunner.h"

namespace {

// Each test gets its own fixture, so the scene is built afresh and tapped starts empty. The
// constructor registers the scene and loads it at once; tests then either look nodes up directly
// or pass script text to Run.
struct ScriptRunnerTest : EngineFixture {
    // Two rows of two buttons each: "rows[0]/buttons[0]" ... The second row's
    // first button is not interactable; a hidden panel holds one more "buttons[0]".
    ScriptRunnerTest() {
        // The builder runs when the scene is loaded, not here. It captures this so that the button
        // listeners can write to tapped.
        engine.RegisterScene("LEVELS", [this](Engine& e) {
            Node* screen = e.CreateNode("Levels");
            screen->transform.Stretch();
            for (int r = 0; r < 2; ++r) {
                // Offsets are from the canvas centre with y up: the rows lie 400 and 100 above it,
                // the buttons 250 to its left and right. On the 1080 by 1920 canvas, where y runs
                // down, rows[1]/buttons[1] is centred at 540 + 250 = 790 and 960 - 100 = 860.
                Node* row = Box(screen, "rows[" + std::to_string(r) + "]", {0, 400.0f - r * 300}, {1000, 200});
                for (int b = 0; b < 2; ++b) {
                    Node* n = Box(row, "buttons[" + std::to_string(b) + "]", {-250.0f + b * 500, 0}, {400, 180});
                    n->AddComponent<Image>(Sprite::Rounded(b == 0 ? "open" : "closed", 20));
                    auto* button = n->AddComponent<Button>();
                    // False only for rows[1]/buttons[0]; its sprite is still "open", so sprite and
                    // state are told apart.
                    button->interactable = !(r == 1 && b == 0);
                    n->AddChild("label")->AddComponent<Label>(std::to_string(r) + "/" + std::to_string(b));
                    // Row and button in one number: rows[0]/buttons[1] records 1,
                    // rows[1]/buttons[1] records 11.
                    button->AddListener([this, r, b] { tapped.push_back(r * 10 + b); });
                }
            }
            Node* hidden = Box(screen, "hiddenPanel", {0, -600}, {500, 500});
            hidden->SetActive(false);
            Box(hidden, "buttons[0]", {0, 0}, {100, 100})->AddComponent<Button>();
            // Two nodes with the same name and the same path, which even a full path cannot tell
            // apart.
            Box(hidden, "extra", {0, 0}, {100, 100});
            Box(hidden, "extra", {0, 0}, {100, 100});
            // A second active "rows[0]" makes the bare name ambiguous, while "Levels/rows[0]"
            // still finds one node.
            e.CreateNode("game")->AddChild("rows[0]");
        });
        // The lower-case name finds the scene registered as "LEVELS", and that registered spelling
        // is what expect-scene compares with.
        engine.LoadSceneNow("levels");
    }
    // Runs the script to its end; returns the failure line, empty on success.
    std::string Run(const std::string& text) {
        // The runner starts listening to the log when it is made, so lines logged before Run are
        // not seen. "t.txt" is only the name that failure lines begin with.
        ScriptRunner runner(engine, ReadScript(text), "t.txt");
        int frames = 0;
        // BeforeFrame carries out script lines and returns false once the script has ended or
        // failed; each true is followed by one engine step. The count bounds the loop for a script
        // that would go on waiting.
        while (runner.BeforeFrame() && ++frames < 10000)
            engine.Step();
        return runner.Failed() ? runner.Failure() : "";
    }
    std::vector<int> tapped;
};

// A name may be a single node name or the tail of a path. An active match wins over inactive ones;
// a lone inactive match is still returned, as for hiddenPanel/buttons[0], and several equal
// matches give an error listing their paths.
TEST_F(ScriptRunnerTest, NamesAndPathsFindOneActiveNodeOrListTheCandidates) {
    EXPECT_EQ(FindNode(engine, "rows[1]/buttons[1]").node, engine.Root().Find("Levels/rows[1]/buttons[1]"));
    EXPECT_EQ(FindNode(engine, "Levels/rows[0]").node, engine.Root().Find("Levels/rows[0]"));
    EXPECT_EQ(FindNode(engine, "rows[0]/buttons[1]/label").node->Name(), "label");
    // Only the active one counts when an inactive node has the same name.
    EXPECT_EQ(FindNode(engine, "hiddenPanel/buttons[0]").node->Path(), "Levels/hiddenPanel/buttons[0]");
    struct Case {
        const char* name;
        const char* error;
    };
    const Case errors[] = {
        {"rows[0]", "rows[0] matches 2 active nodes: Levels/rows[0], game/rows[0]"},
        {"buttons[0]", "buttons[0] matches 2 active nodes: Levels/rows[0]/buttons[0], Levels/rows[1]/buttons[0]"},
        {"extra", "extra matches 2 inactive nodes and no active one: Levels/hiddenPanel/extra, Levels/hiddenPanel/extra"},
        {"rows[2]", "no node named rows[2]"},
        {"buttons[0]/rows[0]", "no node named buttons[0]/rows[0]"},
        {"", "no node named "},
    };
    for (const Case& c : errors) {
        // A failed lookup gives a null node together with the error text, so callers can test the
        // node alone.
        NodeLookup found = FindNode(engine, c.name);
        EXPECT_EQ(found.node, nullptr) << c.name;
        EXPECT_EQ(found.error, c.error);
    }
}

TEST_F(ScriptRunnerTest, ChecksPassAndTapsReachTheirButtons) {
    EXPECT_EQ(Run("expect-scene LEVELS\n"
                  "expect rows[0]/buttons[1] text \"0/1\"\n"
                  "expect rows[0]/buttons[0] sprite open\n"
                  "expect rows[1]/buttons[0] not-interactable\n"
                  "expect hiddenPanel inactive\n"
                  "expect hiddenPanel/buttons[0] inactive\n"
                  "tap rows[0]/buttons[1]\n"
                  "tap-at 790 860\n"),  // the centre of rows[1]/buttons[1]
              "");
    // In script order, and the final tap-at has reached its button by the time Run returns,
    // although no line follows it to wait for it.
    EXPECT_EQ(tapped, (std::vector<int>{1, 11}));
}

TEST_F(ScriptRunnerTest, AFailedLineSaysWhatWasExpectedAndWhatWasFound) {
    struct Case {
        const char* line;
        const char* failure;
    };
    const Case cases[] = {
        {"expect rows[0]/buttons[1] text \"1/0\"",
         "t.txt:2: expect rows[0]/buttons[1] text \"1/0\": expected text \"1/0\", found text \"0/1\""},
        {"expect rows[0]/buttons[0] sprite closed",
         "t.txt:2: expect rows[0]/buttons[0] sprite closed: expected sprite closed, found sprite open"},
        {"expect hiddenPanel active", "t.txt:2: expect hiddenPanel active: expected active, found inactive"},
        {"expect rows[1]/buttons[0] interactable",
         "t.txt:2: expect rows[1]/buttons[0] interactable: expected interactable, found not interactable"},
        {"tap rows[1]/buttons[0]",
         "t.txt:2: tap rows[1]/buttons[0]: expected rows[1]/buttons[0] interactable, found it not interactable"},
        {"tap hiddenPanel/buttons[0]",
         "t.txt:2: tap hiddenPanel/buttons[0]: expected hiddenPanel/buttons[0] active, found it inactive"},
        {"tap rows[0]", "t.txt:2: tap rows[0]: rows[0] matches 2 active nodes: Levels/rows[0], game/rows[0]"},
        {"tap Levels/rows[0]", "t.txt:2: tap Levels/rows[0]: expected a button on Levels/rows[0], found none"},
        {"expect-scene GAME", "t.txt:2: expect-scene GAME: expected scene GAME, found LEVELS"},
        {"expect-log \"Never written\"", "t.txt:2: expect-log \"Never written\": expected the log line \"Never written\""},
        {"screenshot shot.png", "t.txt:2: screenshot shot.png: expected a screenshot in shot.png, found none was taken"},
    };
    for (const Case& c : cases) {
        std::string failure = Run(std::string("frames 1\n") + c.line + "\ntap rows[0]/buttons[1]\n");
        // Compares only the start, so a failure may say more after the expected text.
        EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << "got: " << failure;
    }
    // Checked once after the loop: every case ends with a tap on a working button, and tapped
    // gathers over all the runs.
    EXPECT_TRUE(tapped.empty());  // nothing after a failed line runs
}

TEST_F(ScriptRunnerTest, SecondsAndFramesRunTheirFramesAndTheLogIsSeen) {
    int64_t start = engine.Time().frameCount;
    Log::Info("Before the run");  // not seen: the run listens from its start
    EXPECT_NE(Run("frames 10\nseconds 0.5\nexpect-log \"Before the run\"\n"), "");
    // 10 frames plus 0.5 s at 1/60 s a frame, which is 30, make 40. The failing expect-log takes
    // no frame of its own.
    EXPECT_EQ(engine.Time().frameCount - start, 40);
    Node* logger = engine.CreateNode("logger");
    struct LogOnce : Behaviour {
        // Runs during the first step rather than inside AddComponent. The runner is already
        // listening by then, so the line is heard.
        void Start() override { Log::Info("Audio source inited"); }
    };
    logger->AddComponent<LogOnce>();
    EXPECT_EQ(Run("frames 1\nexpect-log \"Audio source inited\"\n"), "");
}

TEST_F(ScriptRunnerTest, WaitLogRunsFramesUntilTheLineComesFromElsewhere) {
    // The line comes from another thread after a while, as a server's answer would.
    std::thread later([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Log::Info("Remote content: set 15 downloaded");
    });
    const int64_t start = engine.Time().frameCount;
    // Matches part of a line, and 20 is the longest wait in seconds; the run goes on as soon as
    // the line arrives. An EXPECT, not an ASSERT, because leaving the test before the join would
    // destroy a joinable thread and end the process.
    EXPECT_EQ(Run("wait-log \"set 15 downloaded\" 20\n"), "");
    later.join();
    EXPECT_GT(engine.Time().frameCount - start, 1);  // the game kept stepping meanwhile
    EXPECT_EQ(Run("wait-log \"never written\" 0.05\n"),
              "t.txt:1: wait-log \"never written\" 0.05: expected a log line holding \"never written\" within 0.05 s, it never came");
}

TEST_F(ScriptRunnerTest, DumpWritesTheTreeWithNamesPathsRectsAndState) {
    // The process id keeps test processes running at the same time from sharing a file.
    auto file = std::filesystem::temp_directory_path() / ("dump-" + std::to_string(::getpid()) + ".json");
    ASSERT_EQ(Run("dump " + file.string() + "\n"), "");
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in);
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(file);
    EXPECT_EQ(j["scene"], "LEVELS");
    // Children are dumped in the order they were created: Levels is the first root node, its child
    // 1 is the second row and its child 2 the hidden panel.
    const auto& button = j["nodes"][0]["children"][1]["children"][0];
    EXPECT_EQ(button["path"], "Levels/rows[1]/buttons[0]");
    EXPECT_EQ(button["interactable"], false);
    EXPECT_EQ(button["sprite"], "open");
    EXPECT_EQ(button["rect"]["w"], 400);
    EXPECT_EQ(button["children"][0]["text"], "1/0");
    EXPECT_EQ(j["nodes"][0]["children"][2]["activeInHierarchy"], false);
}

// Drives the runner by hand, since Run neither looks at QuitRequested nor calls GameQuit.
TEST_F(ScriptRunnerTest, AGameThatQuitsEarlyFailsTheNextLine) {
    struct Quitter : Behaviour {
        void Update() override {
            if (GetEngine().GetInput().BackPressed())
                GetEngine().Quit();
        }
    };
    engine.CreateNode("quitter")->AddComponent<Quitter>();
    ScriptRunner runner(engine, ReadScript("key back\nexpect-scene LEVELS\n"), "q.txt");
    while (!engine.QuitRequested() && runner.BeforeFrame())
        engine.Step();
    // Tells the runner that no more frames will come, which turns the unrun line into the failure
    // checked below.
    runner.GameQuit();
    EXPECT_EQ(runner.Failure(), "q.txt:2: expect-scene LEVELS: the game quit before this line ran");
    EXPECT_EQ(runner.ExitCode(), 1);
}

}  // namespace
