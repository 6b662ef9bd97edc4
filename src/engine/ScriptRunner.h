#pragma once
// Runs a read script against the engine, one command after another: BeforeFrame
// is called before every frame and feeds that frame's input or checks what the
// last frames left behind. Commands that give input (tap, tap-at, drag, touch,
// key, type) spread it over frames and then let one more frame run, so a tap's
// scene load and the new scene's first Start and Update are done before the next
// command looks. The first failed command ends the run with its line, what was
// expected and what was found.

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/ScriptReader.h"

class Engine;

class ScriptRunner {
public:
    ScriptRunner(Engine& engine, Script script, std::string scriptName);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Before a frame: false when the run is over (finished, failed or quit).
    bool BeforeFrame();
    // After the game stopped on its own: fails when commands were left.
    void GameQuit();

    bool Failed() const { return failed_; }
    bool Done() const { return done_; }
    // "script.txt:12: expect Play text "Go": expected text "Go", found text "Play""
    const std::string& Failure() const { return failure_; }
    int ExitCode() const { return failed_ ? 1 : 0; }

private:
    void Run(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& message);
    // Whether a line holding this text was logged since the run began.
    bool Logged(const std::string& part);
    void Check(const ScriptCommand& c);
    void Queue(std::vector<InputEvent> frame) { frames_.push_back(std::move(frame)); }

    Engine& engine_;
    Script script_;
    std::string name_;
    size_t next_ = 0;
    std::deque<std::vector<InputEvent>> frames_;   // input for the coming frames
    int64_t waitFrames_ = 0;
    double waitUntil_ = -1;                        // unscaled engine time
    const ScriptCommand* waitLog_ = nullptr;       // a wait-log line still waiting
    std::chrono::steady_clock::time_point waitLogUntil_;
    bool done_ = false, failed_ = false;
    std::string failure_;
    std::mutex logMutex_;              // lines may be logged from other threads
    std::vector<std::string> log_;
    int logListener_ = 0;
};
