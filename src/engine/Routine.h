#pragma once
// Resumable routines: C++20 coroutines that span frames. A behaviour starts one
// on its node (node.StartRoutine(Wait())); it runs at once up to its first wait
// and resumes in later frames when the wait is over:
//   co_await NextFrame();            exactly one frame later
//   co_await WaitFrames(n);
//   co_await WaitSeconds(s);         s seconds of scaled game time (time scale 0 freezes it)
//   co_await WaitUnscaledSeconds(s); s seconds of real frame time
//   co_await WaitUntil(predicate);   the first frame the predicate holds
//   co_await OtherRoutine(...);      runs that routine to its end first
// Routines belong to their node: they pause while it is inactive and die with it.
// See docs/engine.md for the idioms (arguments by value, no capturing lambdas).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What a suspended routine waits for; shared by a routine and the routines it awaits.
struct RoutineState {
    enum class Wait { Frames, Seconds, UnscaledSeconds, Until };
    Wait wait = Wait::Frames;
    int frames = 0;
    double seconds = 0;
    std::function<bool()> predicate;
    int64_t stamp = 0;                 // the frame in which the wait began
    std::coroutine_handle<> leaf;      // innermost suspended coroutine
    // A routine started or ended an awaited routine: the runner resumes the new
    // leaf at once. (Handing over through the runner rather than by returning
    // the next coroutine from await_suspend: that needs tail calls, which the
    // browser build's WebAssembly cannot mix with its waiting for the browser.)
    bool handOver = false;
    bool finished = false;
    std::exception_ptr error;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from another routine runs it to its end.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    explicit Routine(Handle h) : handle_(h) {}
    friend class RoutineRunner;
    Handle handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitFrames {
    explicit WaitFrames(int n) : frames(n) {}
    int frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitUnscaledSeconds {
    explicit WaitUnscaledSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// The routines of one node. Tick is called once per frame with the frame's
// number and its scaled and unscaled durations; a wait that began in that same
// frame (before the tick) counts from the next one. Start takes the number of
// the frame the routine starts in (the coming one when between frames). A
// finished routine is removed, a failed one is logged with the owner's name.
class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    void Start(Routine routine, int64_t frame, const std::string& owner);
    void Tick(int64_t frame, double scaledDelta, double unscaledDelta, const std::string& owner);
    // Safe to call from inside a running routine: the routines are destroyed
    // once the running one has suspended.
    void StopAll();
    size_t Count() const;

private:
    struct Running {
        Routine routine;
        std::unique_ptr<RoutineState> state;
    };
    void Resume(Running& r, const std::string& owner);
    void Sweep();

    std::vector<std::unique_ptr<Running>> running_;
    int depth_ = 0;          // > 0 while a routine of this runner runs
    bool stopRequested_ = false;
};
