#pragma once
// When the data folder has changed, its copy in lasting storage is brought up
// to date (the browser build keeps the folder in memory and copies it to the
// browser's IndexedDB). Copies are coalesced: one runs at a time, and changes
// made while it runs are covered by one more copy afterwards, however many
// there were, so a burst of saves costs at most two copies and the last change
// is never left out. Plain logic; the copy itself is a function given to it.

#include <functional>

class StorageSync {
public:
    // start begins one copy; the owner calls Finished when it has ended.
    explicit StorageSync(std::function<void()> start) : start_(std::move(start)) {}

    // The data changed: a copy starts now, or after the one running.
    void Request();
    // The running copy ended (ok or not); a waiting request starts the next.
    // A failed copy is not repeated on its own: the next change or the page
    // being hidden copies again.
    void Finished();

    bool Running() const { return running_; }
    bool Waiting() const { return waiting_; }
    int CopiesStarted() const { return started_; }

private:
    void Start();

    std::function<void()> start_;
    bool running_ = false;
    bool waiting_ = false;
    int started_ = 0;
};
