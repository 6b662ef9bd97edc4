#pragma once
// A stand-in for the page's side of FetchWebRequests (FetchWebRequests.js):
// transfers the test moves forward by hand.

#include <map>
#include <string>

struct FakeTransfer {
    std::string url;
    std::string headersJson;
    double maxBodyBytes = 0;
    double stallSeconds = 0;
    double totalSeconds = 0;
    int followRedirects = 0;
    int state = 0;  // 0 running, 1 done, 2 failed
    double status = 0, received = 0, expected = 0;
    std::string body;
    std::string error;
    bool released = false;
};

struct FakePage {
    std::map<int, FakeTransfer> transfers;
    int next = 1;
    bool refuse = false;  // crossword_fetch_start fails

    static FakePage& Get();
    void Reset() { *this = FakePage(); }
    FakeTransfer& Last() { return transfers.rbegin()->second; }
};
