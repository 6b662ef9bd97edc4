/*
 * Runs coroutines in steps, with one shared RoutineState for a routine and those it awaits.
 * Awaiting something stores in that state what to wait for and, as leaf, which coroutine to
 * continue; Tick counts the wait down and Resume continues the leaf. When a routine awaits
 * another, or an awaited one ends, handOver tells Resume to go on at once with the new leaf.
 * Finished entries stay in the list until Sweep removes them.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Log.h"

namespace {

RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

void Suspend(Routine::Handle h, RoutineState::Wait wait) {
    RoutineState& s = StateOf(h);
    s.wait = wait;
    s.leaf = h;
    // Drops the condition of an earlier WaitUntil with all it captured. WaitUntil sets its own
    // only after this call.
    s.predicate = nullptr;
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// An awaited routine hands control back to the one waiting for it and keeps its error for
// await_resume. Only the outermost routine marks the whole run finished and passes its error to
// the runner.
void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        p.state->leaf = p.continuation;
        p.state->handOver = true;
        return;
    }
    p.state->finished = true;
    p.state->error = p.error;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

// The child joins the parent's state, so the parent must already have one from Start. The child is
// not resumed here: the loop in Resume does it, so nested routines do not pile up on the call
// stack.
void Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->leaf = handle_;
    child.state->handOver = true;
}

// Rethrows the child's error inside the awaiting routine, which can catch it there.
void Routine::await_resume() {
    if (handle_ && handle_.promise().error)
        std::rethrow_exception(handle_.promise().error);
}

void NextFrame::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, RoutineState::Wait::Frames);
    StateOf(h).frames = 1;
}

void WaitFrames::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, RoutineState::Wait::Frames);
    StateOf(h).frames = frames;
}

void WaitSeconds::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, RoutineState::Wait::Seconds);
    StateOf(h).seconds = seconds;
}

void WaitUnscaledSeconds::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, RoutineState::Wait::UnscaledSeconds);
    StateOf(h).seconds = seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, RoutineState::Wait::Until);
    StateOf(h).predicate = std::move(predicate);
}

RoutineRunner::~RoutineRunner() = default;

void RoutineRunner::Start(Routine routine, int64_t frame, const std::string& owner) {
    if (!routine.Valid())
        return;
    auto r = std::make_unique<Running>();
    r->state = std::make_unique<RoutineState>();
    r->routine = std::move(routine);
    r->routine.handle_.promise().state = r->state.get();
    r->state->leaf = r->routine.handle_;
    // Refers to the heap object, so it stays valid when the routine starts another one and
    // running_ grows.
    Running& ref = *r;
    running_.push_back(std::move(r));
    Resume(ref, owner);
    // Marks the routine as already run in this frame, so a Tick with the same number skips it.
    ref.state->stamp = frame;
    // A routine that ends before its first wait needs no frame of its own.
    if (depth_ == 0)
        Sweep();
}

// While depth_ is above 0 a routine's code is running and no entry may be freed, which StopAll and
// Start check. If A awaits B, the loop resumes A, then B, then A again when B ends, all in one
// call unless B waits.
void RoutineRunner::Resume(Running& r, const std::string& owner) {
    ++depth_;
    do {
        r.state->handOver = false;
        r.state->leaf.resume();
    } while (r.state->handOver);
    --depth_;
    if (r.state->finished && r.state->error) {
        Log::Error("Routine of " + owner + " failed: " + Describe(r.state->error));
        r.state->error = nullptr;
    }
}

void RoutineRunner::Tick(int64_t frame, double scaledDelta, double unscaledDelta, const std::string& owner) {
    // Routines started while ticking wait for the next frame.
    size_t count = running_.size();
    for (size_t i = 0; i < count && i < running_.size() && !stopRequested_; ++i) {
        Running& r = *running_[i];
        RoutineState& s = *r.state;
        if (s.finished)
            continue;
        if (s.stamp == frame)
            continue;
        bool ready = false;
        switch (s.wait) {
        case RoutineState::Wait::Frames:
            // Lowered before the test, so 1 is ready at the first tick and 3 at the third.
            ready = --s.frames <= 0;
            break;
        case RoutineState::Wait::Seconds:
            s.seconds -= scaledDelta;
            // The small margin absorbs rounding: taking 0.1 from 1.0 ten times leaves a tiny rest
            // above 0, which would cost another frame.
            ready = s.seconds <= 1e-6;
            break;
        case RoutineState::Wait::UnscaledSeconds:
            s.seconds -= unscaledDelta;
            ready = s.seconds <= 1e-6;
            break;
        case RoutineState::Wait::Until:
            try {
                // An empty condition counts as met. One that throws a standard exception ends the
                // routine without resuming it.
                ready = !s.predicate || s.predicate();
            } catch (const std::exception& e) {
                Log::Error("Routine of " + owner + " failed: " + e.what());
                s.finished = true;
            }
            break;
        }
        if (ready && !s.finished) {
            Resume(r, owner);
            s.stamp = frame;
        }
    }
    Sweep();
}

// Called from inside a routine, clearing the list would destroy the coroutine that is running. The
// entries are only marked finished then, and the next Sweep clears them.
void RoutineRunner::StopAll() {
    if (depth_ > 0) {
        stopRequested_ = true;
        for (auto& r : running_)
            r->state->finished = true;
        return;
    }
    running_.clear();
}

void RoutineRunner::Sweep() {
    if (stopRequested_) {
        stopRequested_ = false;
        running_.clear();
        return;
    }
    std::erase_if(running_, [](const std::unique_ptr<Running>& r) { return r->state->finished; });
}

// Leaves out finished entries still waiting for Sweep, so the count is 0 right after StopAll.
size_t RoutineRunner::Count() const {
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(),
                                             [](const auto& r) { return !r->state->finished; }));
}
