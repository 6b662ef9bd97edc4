#pragma once
// The game's client of the level bucket. When made it lists the bucket and
// collects the numbers of the sets it offers for the current language; on
// request it downloads one set's archive into the persistent data folder,
// checked before it takes the name "levels" + N, and reports the progress of
// the latest download. Every request is signed (BucketSignature.h).
// docs/remote.md describes the requests and every decision taken here.
//
// All of it runs on the main thread: completions arrive inside the web
// facility's per-frame pump. Only the check of a downloaded archive runs on a
// thread of its own (the web facility's background work), so the screen keeps
// drawing while a large archive is read; its result also arrives in the pump.
// Dropping the client cancels its requests, and none of its actions runs after
// that (a check still running leaves its temporary file for the clean-up at
// the next start).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/SetNumber.h"
#include "core/Settings.h"
#include "engine/services/WebRequests.h"

struct RemoteContentConfig {
    BucketSettings bucket;            // no endpoint or name: offline, no request at all
    std::string persistentDataPath;   // where downloaded archives live, no trailing slash
    std::string language;             // the listing keys of this language count
    int32_t firstRemoteSet = 15;      // GameData.complectsCount: lower numbers are shipped sets
    std::function<int64_t()> unixNow; // UTC seconds for the request date; empty: the system clock
};

class RemoteContent {
public:
    static constexpr int MAX_LISTING_PAGES = 20;
    // More sets than the game could ever offer; a listing naming more is cut there.
    static constexpr size_t MAX_LISTED_SETS = 1000;
    // The listing's log line names at most this many sets.
    static constexpr size_t LOGGED_SETS = 20;

    using Action = std::function<void()>;
    // Runs once after a successful listing with the listed sets already on the
    // device (possibly none): the hub creates UserData.remoteContent when it is
    // missing, adds them and saves the progress record.
    using ListingRecorder = std::function<void(const std::vector<int32_t>& onDevice)>;

    enum class ListingState { Offline, Running, Succeeded, Failed };

    // Starts the listing at once (logs "InitRemoteContent 1").
    RemoteContent(IWebRequests& web, RemoteContentConfig config, ListingRecorder recordListing = {});
    ~RemoteContent();
    RemoteContent(const RemoteContent&) = delete;
    RemoteContent& operator=(const RemoteContent&) = delete;

    // The sets that the last successful listing showed for the language, each
    // once, in the order of their numbers, downloaded or not. Empty until then.
    std::vector<SetNumber> remoteContent;

    ListingState Listing() const { return listingState_; }

    // Progress of the most recent download in whole percent, 0 to 100; 0 before
    // any download, and again once it has ended.
    int32_t percentDone() const;

    // Whether persistent data folder + "/levels" + the set's number exists.
    bool IsDownloaded(SetNumber set) const;

    // Downloads set `set` (not a shipped set) and runs `success` once
    // "levels" + its number is in place, or `failure` when it could not be
    // fetched or was not a sound archive of that set (nothing is then
    // written). A set already being fetched is not fetched again: the actions
    // join the running transfer. A shipped set, or any set without a bucket,
    // is refused: `failure` runs at once.
    void DownloadComplect(SetNumber set, Action success, Action failure = {});
    bool IsDownloading(SetNumber set) const { return downloads_.count(set) > 0; }

private:
    struct Transfer {
        std::shared_ptr<WebRequest> request;
        std::vector<Action> onSuccess;
        std::vector<Action> onFailure;
    };

    void RequestListingPage(const std::string& token);
    void OnListingPage(WebRequest& request);
    void FinishListing();
    void FailListing(const std::string& why);
    void OnDownload(SetNumber set, WebRequest& request);
    // Writes the archive beside its place; returns why it failed, or "".
    std::string WriteTemporary(SetNumber set, const std::string& body) const;
    // After the check: moves the archive into place, or removes it; runs the actions.
    void FinishDownload(SetNumber set, const std::vector<std::string>& problems);
    void EndTransfer(SetNumber set, const std::string& problem);
    std::string TemporaryPath(SetNumber set) const;
    WebHeaders Sign(const std::string& itemName) const;
    std::string ArchivePath(SetNumber set) const;

    IWebRequests& web_;
    RemoteContentConfig config_;
    ListingRecorder recordListing_;
    ListingState listingState_ = ListingState::Offline;
    std::shared_ptr<WebRequest> listingRequest_;
    std::vector<SetNumber> listed_;
    std::set<SetNumber> listedSeen_;  // the sets of listed_, for a linear check of repeats
    bool listingCut_ = false;
    std::string lastToken_;
    int pages_ = 0;
    std::map<SetNumber, Transfer> downloads_;
    std::shared_ptr<WebRequest> req_;  // the most recent download
    // Checks finishing after the client is gone find this expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
