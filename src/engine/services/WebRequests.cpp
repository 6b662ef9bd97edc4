/*
 * Holds background jobs as work plus a completion, and runs the work either on a thread or inside
 * DeliverBackground. Jobs found finished leave the list before any completion runs.
 */
#include "engine/services/WebRequests.h"

#include <chrono>

void IWebRequests::RunInBackground(std::function<void()> work, std::function<void()> done) {
    Job job;
    job.done = std::move(done);
#ifdef __EMSCRIPTEN__
    job.work = std::move(work);
#else
    if (backgroundInline_)
        job.work = std::move(work);
    else
        job.finished = std::async(std::launch::async, std::move(work));
#endif
    jobs_.push_back(std::move(job));
}

void IWebRequests::DeliverBackground() {
    // Completions are collected because one that calls RunInBackground would grow jobs_ and
    // invalidate the iterator of this loop.
    std::vector<std::function<void()>> ready;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->work) {
            it->work();
            // An inline job falls through to the completion step in the same pass.
            it->work = nullptr;
        } else if (it->finished.valid() &&
                   it->finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            // The zero wait only polls; an unfinished job stays for a later pass.
            ++it;
            continue;
        }
        if (it->finished.valid())
            it->finished.get();  // the work's own exceptions are its business: none get here
        ready.push_back(std::move(it->done));
        it = jobs_.erase(it);
    }
    // Last, as callbacks are: they may start other requests or work.
    for (auto& done : ready)
        if (done)
            done();
}
