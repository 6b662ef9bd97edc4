/*
 * Two flags merge requests: three made during one copy set waiting_ once, and Finished then starts
 * a single copy.
 */
#include "engine/services/StorageSync.h"

void StorageSync::Request() {
    if (running_)
        waiting_ = true;
    else
        Start();
}

void StorageSync::Finished() {
    if (!running_)
        return;
    running_ = false;
    if (waiting_) {
        waiting_ = false;
        Start();
    }
}

void StorageSync::Start() {
    // Set before start_ runs, so a copy that calls Finished at once is still counted as running.
    running_ = true;
    ++started_;
    if (start_)
        start_();
}
