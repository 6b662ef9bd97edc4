/*
 * Plays a script against the engine, frame by frame. BeforeFrame is meant to be called ahead of
 * each frame: it injects queued input or counts down a wait, and otherwise runs commands back to
 * back until one needs a frame; false means the script is over. Run turns a command into input
 * batches, a wait or an immediate check, and Check compares a node's state. The first failure ends
 * the script through Fail, and log lines gathered since construction serve the two log commands.
 */
#include "engine/ScriptRunner.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/AtomicFile.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NodeFinder.h"
#include "engine/SceneDump.h"

namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The sizes are compared first because std::equal reads b for as long as a lasts. The casts are
// needed since tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

InputEvent Pointer(InputKind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.position = {x, y};
    return e;
}

InputEvent Finger(InputKind kind, int64_t id, float x, float y) {
    InputEvent e = Pointer(kind, x, y);
    e.touchId = id;
    return e;
}

// The label that shows a node's text: its own, or the first one below it.
const Label* TextOf(const Node& node) { return node.GetComponentInChildren<Label>(true); }

}  // namespace

// The listener is added before the error test, so the destructor has one to remove in either case.
// A script that could not be read is done from the start, and even its readable commands don't
// run.
ScriptRunner::ScriptRunner(Engine& engine, Script script, std::string scriptName)
    : engine_(engine), script_(std::move(script)), name_(std::move(scriptName)) {
    logListener_ = Log::AddListener([this](bool, std::string_view line) {
        // Logged and ExpectLog take the same lock, so a line logged by another thread can't
        // disturb their search.
        std::lock_guard lock(logMutex_);
        log_.emplace_back(line);
    });
    if (script_.error) {
        failed_ = done_ = true;
        failure_ = name_ + ":" + std::to_string(script_.error->line) + ": " + script_.error->message;
    }
}

// The listener captures this, so it has to go before the members it writes to.
ScriptRunner::~ScriptRunner() { Log::RemoveListener(logListener_); }

// Searches the lines kept since construction, so one that came before the wait began satisfies it
// at once. The part may sit anywhere in a line, whereas ExpectLog compares whole lines.
bool ScriptRunner::Logged(const std::string& part) {
    std::lock_guard lock(logMutex_);
    return std::any_of(log_.begin(), log_.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Setting done_ stops BeforeFrame from starting another command. A message reads like run.txt:12:
// expect Play active: expected active, found inactive.
void ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    failed_ = done_ = true;
    failure_ = name_ + ":" + std::to_string(c.line) + ": " + c.source + ": " + message;
}

// A new command starts only when the input queue and the waits are idle. For "frames 2", Run sets
// waitFrames_ to 2, this call and the next return true as it drops to 1 and 0, and the call after
// that moves on to the next command.
bool ScriptRunner::BeforeFrame() {
    while (!done_) {
        // One batch goes out per frame, which keeps a press and its release in separate frames.
        if (!frames_.empty()) {
            for (InputEvent& e : frames_.front())
                engine_.InjectInput(std::move(e));
            frames_.pop_front();
            if (frames_.empty())
                waitFrames_ = 1;  // one more frame for what the input started
            return true;
        }
        if (waitFrames_ > 0) {
            --waitFrames_;
            return true;
        }
        if (waitUntil_ >= 0) {
            // The small allowance absorbs floating-point rounding, which could otherwise cost one
            // more frame.
            if (engine_.Time().unscaledTime + 1e-9 < waitUntil_)
                return true;
            waitUntil_ = -1;
        }
        if (waitLog_) {
            // The log is searched before the deadline is tested, so a line that has arrived counts
            // even when time is up. The deadline follows the real clock, not game time.
            if (!Logged(waitLog_->text)) {
                if (std::chrono::steady_clock::now() >= waitLogUntil_) {
                    char seconds[32];
                    std::snprintf(seconds, sizeof seconds, "%g", waitLog_->seconds);
                    Fail(*waitLog_, "expected a log line holding " + Quote(waitLog_->text) + " within " + seconds +
                                        " s, it never came");
                    break;
                }
                // Frames go on while the outside world (a server, a thread) takes its time.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return true;
            }
            waitLog_ = nullptr;
        }
        if (next_ >= script_.commands.size()) {
            done_ = true;
            break;
        }
        Run(script_.commands[next_++]);
    }
    return false;
}

// A quit command or an earlier failure has already set done_, and that result stands.
void ScriptRunner::GameQuit() {
    if (done_)
        return;
    done_ = true;
    // The command that asked for the frames in which the game quit is complete;
    // any later one never ran.
    if (next_ < script_.commands.size())
        Fail(script_.commands[next_], "the game quit before this line ran");
}

// Input and waits only set state here, which BeforeFrame plays out over the following frames.
// Checks, dumps and screenshots finish before this returns, so several can run between the same
// two frames.
void ScriptRunner::Run(const ScriptCommand& c) {
    switch (c.op) {
    case ScriptOp::Frames:
        waitFrames_ = c.frames;
        break;
    case ScriptOp::Seconds:
        waitUntil_ = engine_.Time().unscaledTime + c.seconds;
        break;
    case ScriptOp::Tap: {
        // The tests go from general to specific, so the message names the first obstacle: no node,
        // inactive, no button, not interactable.
        NodeLookup found = FindNode(engine_, c.name);
        if (!found.node)
            return Fail(c, found.error);
        if (!found.node->ActiveInHierarchy())
            return Fail(c, "expected " + c.name + " active, found it inactive");
        auto* button = found.node->GetComponent<Button>();
        if (!button)
            return Fail(c, "expected a button on " + found.node->Path() + ", found none");
        if (!button->IsInteractable())
            return Fail(c, "expected " + c.name + " interactable, found it not interactable");
        engine_.Pointer().TapNode(*found.node);
        // The tap doesn't go through the input queue, so BeforeFrame adds no frame after it and
        // the pause is set here.
        waitFrames_ = 2;
        break;
    }
    case ScriptOp::TapAt:
        // The press is sent both as a pointer and as touch 0. With the release and the frame
        // BeforeFrame adds, the command spans three frames.
        Queue({Pointer(InputKind::PointerMove, c.x1, c.y1), Pointer(InputKind::PointerDown, c.x1, c.y1),
               Finger(InputKind::TouchBegan, 0, c.x1, c.y1)});
        Queue({Pointer(InputKind::PointerUp, c.x1, c.y1), Finger(InputKind::TouchEnded, 0, c.x1, c.y1)});
        break;
    case ScriptOp::Drag: {
        Queue({Pointer(InputKind::PointerMove, c.x1, c.y1), Pointer(InputKind::PointerDown, c.x1, c.y1),
               Finger(InputKind::TouchBegan, 0, c.x1, c.y1)});
        // Sixty moves per second of drag, one per frame: 0.5 s gives 30. The minimum of one lets a
        // drag of 0 s still reach its end and keeps the division below from dividing by zero.
        int steps = std::max(1, static_cast<int>(std::lround(c.seconds * 60)));
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            float x = c.x1 + (c.x2 - c.x1) * t, y = c.y1 + (c.y2 - c.y1) * t;
            Queue({Pointer(InputKind::PointerMove, x, y), Finger(InputKind::TouchMoved, 0, x, y)});
        }
        Queue({Pointer(InputKind::PointerUp, c.x2, c.y2), Finger(InputKind::TouchEnded, 0, c.x2, c.y2)});
        break;
    }
    case ScriptOp::Touch: {
        // Indexed by the phase's numeric value, so the order must match ScriptTouchPhase.
        static constexpr InputKind kinds[] = {InputKind::TouchBegan, InputKind::TouchMoved, InputKind::TouchEnded,
                                              InputKind::TouchCanceled};
        Queue({Finger(kinds[static_cast<int>(c.phase)], c.touchId, c.x1, c.y1)});
        break;
    }
    case ScriptOp::Key: {
        InputEvent e;
        e.kind = InputKind::Key;
        // Escape in any letter case is sent as "back"; other names go out unchanged.
        e.key = SameName(c.name, "escape") ? "back" : c.name;
        Queue({e});
        break;
    }
    case ScriptOp::Type: {
        InputEvent e;
        e.kind = InputKind::Text;
        e.key = c.text;
        Queue({e});
        break;
    }
    case ScriptOp::Expect:
        Check(c);
        break;
    case ScriptOp::ExpectScene:
        if (!SameName(engine_.ActiveScene(), c.name))
            Fail(c, "expected scene " + c.name + ", found " +
                        (engine_.ActiveScene().empty() ? std::string("no scene") : engine_.ActiveScene()));
        break;
    case ScriptOp::WaitLog:
        // Points into script_.commands, which must not be changed while the wait lasts.
        waitLog_ = &c;
        waitLogUntil_ = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int64_t>(c.seconds * 1000));
        break;
    case ScriptOp::ExpectLog: {
        std::lock_guard lock(logMutex_);
        bool seen = std::any_of(log_.begin(), log_.end(), [&](const std::string& l) { return l == c.text; });
        if (!seen)
            Fail(c, "expected the log line " + Quote(c.text) + ", found " +
                        (log_.empty() ? std::string("no lines") : "last line " + Quote(log_.back())));
        break;
    }
    case ScriptOp::Dump:
        // The try also covers building the text, as dump throws on a string that isn't valid
        // UTF-8; that becomes a failure of this line.
        try {
            WriteFileAtomically(c.name, DumpScene(engine_).dump(2) + "\n");
        } catch (const std::exception& e) {
            Fail(c, std::string("cannot write the dump: ") + e.what());
        }
        break;
    case ScriptOp::Screenshot:
        if (!engine_.GetBackend().SaveScreenshot(c.name))
            Fail(c, "expected a screenshot in " + c.name +
                        ", found none was taken (screenshots need --offscreen or a window)");
        break;
    case ScriptOp::Quit:
        // Lines after this one are skipped without failing, because done_ ends the loop and makes
        // a later GameQuit do nothing.
        engine_.Quit();
        done_ = true;
        break;
    }
}

void ScriptRunner::Check(const ScriptCommand& c) {
    NodeLookup found = FindNode(engine_, c.name);
    if (!found.node)
        return Fail(c, found.error);
    Node& node = *found.node;
    switch (c.check) {
    case ScriptCheck::Active:
    case ScriptCheck::Inactive: {
        bool want = c.check == ScriptCheck::Active;
        bool is = node.ActiveInHierarchy();
        if (is != want)
            Fail(c, std::string("expected ") + (want ? "active" : "inactive") + ", found " + (is ? "active" : "inactive"));
        break;
    }
    case ScriptCheck::Interactable:
    case ScriptCheck::NotInteractable: {
        auto* button = node.GetComponent<Button>();
        // A missing button fails both checks, so not-interactable can't pass just because there is
        // nothing to press.
        if (!button)
            return Fail(c, "expected a button on " + node.Path() + ", found none");
        // A button takes taps only while its node is active in the hierarchy.
        bool want = c.check == ScriptCheck::Interactable;
        bool active = node.ActiveInHierarchy();
        // So not-interactable passes for an enabled button on an inactive node, and a failed
        // interactable check reports "inactive" to tell the two causes apart.
        bool is = active && button->interactable && button->enabled;
        if (is != want)
            Fail(c, std::string("expected ") + (want ? "interactable" : "not interactable") + ", found " +
                        (is ? "interactable" : active ? "not interactable" : "inactive"));
        break;
    }
    case ScriptCheck::Text: {
        // The label may sit below the node, so a button can be asked for its caption. The sprite
        // check looks at the node alone.
        const Label* label = TextOf(node);
        if (!label)
            return Fail(c, "expected text " + Quote(c.text) + ", found no label on " + node.Path());
        if (label->text != c.text)
            Fail(c, "expected text " + Quote(c.text) + ", found text " + Quote(label->text));
        break;
    }
    case ScriptCheck::Sprite: {
        auto* image = node.GetComponent<Image>();
        if (!image)
            return Fail(c, "expected sprite " + c.text + ", found no image on " + node.Path());
        if (image->sprite.name != c.text)
            Fail(c, "expected sprite " + c.text + ", found sprite " +
                        (image->sprite.name.empty() ? std::string("(none)") : image->sprite.name));
        break;
    }
    }
}
