/*
 * Plays the page's fetch functions over one shared table of transfers. Starting a request records
 * its arguments under a new id and sends nothing; the test then edits that entry, and poll, body
 * and error read it back. Release only marks the entry, so a test can still inspect it.
 */
#include "engine/web/FakePageFetch.h"

#include <cstdlib>
#include <cstring>

FakePage& FakePage::Get() {
    static FakePage page;
    return page;
}

extern "C" {

int crossword_fetch_start(const char* url, const char* headersJson, double maxBodyBytes, double stallSeconds,
                          double totalSeconds, int followRedirects) {
    FakePage& page = FakePage::Get();
    if (page.refuse)
        return 0;
    FakeTransfer t;
    t.url = url;
    t.headersJson = headersJson;
    t.maxBodyBytes = maxBodyBytes;
    t.stallSeconds = stallSeconds;
    t.totalSeconds = totalSeconds;
    t.followRedirects = followRedirects;
    const int id = page.next++;
    page.transfers[id] = t;
    return id;
}

int crossword_fetch_poll(int id, double* info) {
    auto it = FakePage::Get().transfers.find(id);
    // An unknown or released id reads as failed, and info is left unwritten.
    if (it == FakePage::Get().transfers.end() || it->second.released)
        return 2;
    info[0] = it->second.status;
    info[1] = it->second.received;
    info[2] = it->second.expected;
    return it->second.state;
}

int crossword_fetch_body_size(int id) {
    return static_cast<int>(FakePage::Get().transfers[id].body.size());
}

void crossword_fetch_body(int id, char* destination) {
    const std::string& body = FakePage::Get().transfers[id].body;
    std::memcpy(destination, body.data(), body.size());
}

char* crossword_fetch_error(int id) {
    const std::string& error = FakePage::Get().transfers[id].error;
    // The copy is malloc'ed with its terminating zero and belongs to the caller, who must free it.
    char* out = static_cast<char*>(std::malloc(error.size() + 1));
    std::memcpy(out, error.c_str(), error.size() + 1);
    return out;
}

void crossword_fetch_release(int id) {
    FakePage::Get().transfers[id].released = true;
}

}  // extern "C"
