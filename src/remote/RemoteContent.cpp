/*
 * Runs two flows over one web facility: a paged listing that starts in the constructor, and
 * downloads keyed by set number. Each listing page either requests the next or ends in
 * FinishListing or FailListing, and only the former publishes remoteContent. A download goes from
 * response to temporary file, background check and rename, and its outcome reaches the waiting
 * actions through EndTransfer. Requests hold callbacks into this object, so the destructor
 * releases them, while alive_ guards the completion of a background check.
 */
#include "remote/RemoteContent.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "remote/BucketListing.h"
#include "remote/BucketSignature.h"
#include "remote/LevelSetCheck.h"

namespace fs = std::filesystem;

namespace {

int64_t SystemUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The first sets of the list for a log line, and how many more there are.
std::string JoinSets(const std::vector<SetNumber>& sets) {
    std::string text;
    const size_t shown = std::min(sets.size(), RemoteContent::LOGGED_SETS);
    for (size_t i = 0; i < shown; ++i)
        text += (text.empty() ? "" : ", ") + sets[i].Text();
    // With 23 sets, 20 are named and " and 3 more" follows.
    if (sets.size() > shown)
        text += " and " + std::to_string(sets.size() - shown) + " more";
    return text;
}

}  // namespace

RemoteContent::RemoteContent(IWebRequests& web, RemoteContentConfig config, ListingRecorder recordListing)
    : web_(web), config_(std::move(config)), recordListing_(std::move(recordListing)) {
    // The clock must be in place before the first request, because signing calls it.
    if (!config_.unixNow)
        config_.unixNow = SystemUnixSeconds;
    Log::Info("InitRemoteContent 1");
    if (!config_.bucket.Configured()) {
        Log::Info("Remote content: no bucket configured, no remote sets");
        return;
    }
    listingState_ = ListingState::Running;
    RequestListingPage("");
}

RemoteContent::~RemoteContent() {
    if (listingRequest_)
        listingRequest_->Release();
    for (auto& [set, transfer] : downloads_)
        transfer.request->Release();
}

WebHeaders RemoteContent::Sign(const std::string& itemName) const {
#ifdef __EMSCRIPTEN__
    // A web page cannot keep a secret key: the browser build reads a bucket that
    // allows anonymous listing and reading, and sends no signature (docs/web.md).
    (void)itemName;
    return {};
#else
    const BucketCredentials credentials{config_.bucket.name, config_.bucket.accessKey, config_.bucket.secretKey};
    return SignedGetHeaders(credentials, itemName, AmzDate(config_.unixNow()));
#endif
}

void RemoteContent::RequestListingPage(const std::string& token) {
    // Counted when requested, so pages_ already includes the page being handled in OnListingPage.
    ++pages_;
    listingRequest_ = web_.Get(config_.bucket.endpoint + ListingPath(token), Sign(""),
                               [this](WebRequest& request) { OnListingPage(request); });
}

void RemoteContent::OnListingPage(WebRequest& request) {
    if (request.ResponseCode() != 200) {
        FailListing(request.GetStatus() == WebRequest::Status::Failed ? "no answer: " + request.Error()
                                                                       : "HTTP " + std::to_string(request.ResponseCode()));
        return;
    }
    const ListingPage page = ReadListingPage(request.Text(), config_.language);
    // The page owns copies of its strings, so the response can be released here; doing so before
    // the Text call above would be too early.
    request.Release();
    listingRequest_.reset();
    listingCut_ |= page.cut;
    for (const std::string& text : page.sets) {
        const std::optional<SetNumber> set = SetNumber::Parse(text);
        // Parse accepts only canonical digits, so "015" is dropped and cannot stand beside "15" as
        // a second spelling. Shipped sets and repeats, including those from earlier pages, are
        // skipped too.
        if (!set || set->Number() < config_.firstRemoteSet || listedSeen_.count(*set))
            continue;
        // Checked after the repeats are skipped, so a duplicate arriving when the list is full
        // does not mark the listing as cut.
        if (listed_.size() == MAX_LISTED_SETS) {
            listingCut_ = true;
            break;
        }
        listedSeen_.insert(*set);
        listed_.push_back(*set);
    }
    if (page.nextToken.empty()) {
        // Only the token just used is compared. A longer cycle of tokens is ended by the page
        // limit below, which keeps the sets gathered so far instead of failing.
        FinishListing();
    } else if (page.nextToken == lastToken_) {
        FailListing("the bucket repeated its continuation token");
    } else if (pages_ >= MAX_LISTING_PAGES) {
        Log::Info("Remote content: listing cut after " + std::to_string(MAX_LISTING_PAGES) + " pages");
        FinishListing();
    } else {
        lastToken_ = page.nextToken;
        RequestListingPage(page.nextToken);
    }
}

void RemoteContent::FailListing(const std::string& why) {
    // The request is already gone when a repeated token leads here, but still held after a bad
    // response.
    if (listingRequest_)
        listingRequest_->Release();
    listingRequest_.reset();
    listed_.clear();
    listedSeen_.clear();
    listingState_ = ListingState::Failed;
    Log::Info("Remote content: listing failed (" + why + "), no remote sets");
}

void RemoteContent::FinishListing() {
    // A listing is sorted by key, so "levels_en100" comes before "levels_en15";
    // sets are offered and fetched in the order of their numbers.
    std::stable_sort(listed_.begin(), listed_.end());
    remoteContent = std::move(listed_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly.
    listed_.clear();
    listedSeen_.clear();
    if (listingCut_)
        Log::Info("Remote content: the listing named more sets than a bucket of this game holds; the first " +
                  std::to_string(remoteContent.size()) + " are kept");
    // Set before the recorder runs, so a recorder that asks for the state sees Succeeded and the
    // full remoteContent.
    listingState_ = ListingState::Succeeded;
    std::vector<int32_t> onDevice;
    for (const SetNumber set : remoteContent)
        if (IsDownloaded(set))
            onDevice.push_back(set.Number());
    Log::Info("Remote content: " + std::to_string(remoteContent.size()) + " remote sets listed" +
              (remoteContent.empty() ? "" : " (" + JoinSets(remoteContent) + ")"));
    if (recordListing_)
        recordListing_(onDevice);
}

int32_t RemoteContent::percentDone() const {
    if (!req_)
        return 0;
    // The fraction is cut, not rounded: 0.999 shows as 99, and 100 appears only when the progress
    // reaches 1.
    const int32_t percent = static_cast<int32_t>(req_->Progress() * 100.0f);
    return std::clamp(percent, 0, 100);
}

std::string RemoteContent::ArchivePath(SetNumber set) const {
    return config_.persistentDataPath + "/levels" + set.Text();
}

bool RemoteContent::IsDownloaded(SetNumber set) const {
    std::error_code ec;
    // With the error code overload a file system error reads as "not downloaded" instead of
    // throwing; a directory of that name does not count either.
    return fs::is_regular_file(ArchivePath(set), ec);
}

void RemoteContent::DownloadComplect(SetNumber set, Action success, Action failure) {
    if (set.Number() < config_.firstRemoteSet || !config_.bucket.Configured()) {
        Log::Error("Remote content: refused to download set \"" + set.Text() + "\"");
        if (failure)
            failure();
        return;
    }
    // Joining keeps one transfer per set, so two requests never write the same temporary file. The
    // progress shown switches to the joined transfer.
    auto running = downloads_.find(set);
    if (running != downloads_.end()) {
        if (success)
            running->second.onSuccess.push_back(std::move(success));
        if (failure)
            running->second.onFailure.push_back(std::move(failure));
        req_ = running->second.request;
        return;
    }
    const std::string item = "android/levels" + set.Text();
    // Map entries do not move when others are added, so this reference stays valid until the entry
    // is erased.
    Transfer& transfer = downloads_[set];
    if (success)
        transfer.onSuccess.push_back(std::move(success));
    if (failure)
        transfer.onFailure.push_back(std::move(failure));
    transfer.request = web_.Get(config_.bucket.endpoint + "/" + item, Sign(item),
                                [this, set](WebRequest& request) { OnDownload(set, request); });
    // Shared ownership lets percentDone read the request even after EndTransfer has erased the
    // entry.
    req_ = transfer.request;
    Log::Info("Remote content: downloading set " + set.Text());
}

void RemoteContent::OnDownload(SetNumber set, WebRequest& request) {
    auto it = downloads_.find(set);
    if (it == downloads_.end())
        return;
    std::string problem;
    if (request.ResponseCode() == 200)
        problem = WriteTemporary(set, request.Text());
    else if (request.GetStatus() == WebRequest::Status::Failed)
        problem = "no answer: " + request.Error();
    else
        problem = "HTTP " + std::to_string(request.ResponseCode());
    // The body has been written and any error text copied by now, so the response need not stay in
    // memory during the check.
    request.Release();
    if (!problem.empty()) {
        EndTransfer(set, problem);
        return;
    }
    // The check reads the whole archive: on a thread of its own, so the
    // screen keeps drawing. The set stays "downloading" until it ends.
    auto problems = std::make_shared<std::vector<std::string>>();
    const std::filesystem::path temporary = TemporaryPath(set);
    // The task itself uses only its captured copies, never this object, so it may outlive the
    // client. Its completion does use it, and runs only if the weak pointer shows that alive_
    // still exists.
    std::weak_ptr<int> alive = alive_;
    web_.RunInBackground([problems, temporary, set] { *problems = CheckLevelSetArchive(temporary, set.Number()); },
                         [this, alive, problems, set] {
                             if (alive.lock())
                                 FinishDownload(set, *problems);
                         });
}

// Differs from ArchivePath, so IsDownloaded never takes an unchecked file for a set. Sharing its
// folder lets the later rename move the file without copying its data.
std::string RemoteContent::TemporaryPath(SetNumber set) const {
    return config_.persistentDataPath + "/.levels" + set.Text() + ".download";
}

std::string RemoteContent::WriteTemporary(SetNumber set, const std::string& body) const {
    const fs::path temporary = TemporaryPath(set);
    try {
        WriteFileAtomically(temporary, body);
    } catch (const std::exception& e) {
        std::error_code ignored;
        // Clears whatever a failed write left; a failure to remove it is ignored so that the write
        // error is the one reported.
        fs::remove(temporary, ignored);
        return std::string("cannot be written: ") + e.what();
    }
    return "";
}

void RemoteContent::FinishDownload(SetNumber set, const std::vector<std::string>& problems) {
    const fs::path temporary = TemporaryPath(set);
    std::error_code ignored;
    if (!problems.empty()) {
        fs::remove(temporary, ignored);
        // Only the first problem is spelled out: three problems give that line and " and 2 more
        // problems".
        EndTransfer(set, "not a level-set archive of set " + set.Text() + ": " + problems.front() +
                                  (problems.size() > 1 ? " and " + std::to_string(problems.size() - 1) + " more problems"
                                                       : ""));
        return;
    }
    std::error_code ec;
    // The archive gets its final name only here, after passing the check, so a file at ArchivePath
    // placed by this class is a checked one.
    fs::rename(temporary, ArchivePath(set), ec);
    if (ec) {
        fs::remove(temporary, ignored);
        EndTransfer(set, "cannot be moved into place: " + ec.message());
        return;
    }
    EndTransfer(set, "");
}

void RemoteContent::EndTransfer(SetNumber set, const std::string& problem) {
    auto it = downloads_.find(set);
    if (it == downloads_.end())
        return;
    // The actions are moved out and the entry erased before any of them runs. An action can
    // therefore ask for the same set again and start a new transfer, and IsDownloading is already
    // false for it. Running them from the map entry would let such a call change the list being
    // walked.
    Transfer transfer = std::move(it->second);
    downloads_.erase(it);
    if (problem.empty()) {
        Log::Info("Remote content: set " + set.Text() + " downloaded");
        for (Action& action : transfer.onSuccess)
            action();
    } else {
        Log::Error("Remote content: set " + set.Text() + " not downloaded (" + problem + ")");
        for (Action& action : transfer.onFailure)
            action();
    }
}
