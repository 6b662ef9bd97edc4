// The client against the local bucket of scripts/local-bucket (s3rver on
// 127.0.0.1), over HTTP and over HTTPS with a certificate made for the run.
// s3rver accepts unsigned requests, so the wrong-secret case shows that the
// signature is really checked and that ours is accepted.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <nlohmann/json.hpp>

#include "RemoteTestSupport.h"
#include "core/Settings.h"
#include "engine/Log.h"
#include "engine/services/CurlWebRequests.h"
#include "remote/BucketSignature.h"
#include "remote/RemoteContent.h"

namespace {

// Runs the remote content client against s3rver processes started by a script, once over plain
// HTTP and once over TLS. The suite setup starts both servers and uploads the fixture objects;
// each test then picks one server by its bool parameter and builds its own curl web object with
// that server's CA file. Nothing waits on a callback directly: tests pump the web object until the
// state they look for has arrived. The servers are shared by the tests of the suite, while the
// data folder and the recording counters are new for each test. The paging test starts a server of
// its own, because its 1102 keys would change the listings the others expect.
const std::string SCRIPT = std::string(CROSSWORD_SOURCE_DIR) + "/scripts/local-bucket";

// One s3rver started for the suite and stopped again by its pid.
class LocalBucket {
public:
    // The script chooses the port, so the endpoint is known only from the settings.json it leaves
    // in the folder. If the start fails, the settings and the CA path stay empty and start.out
    // holds the script's output.
    explicit LocalBucket(bool tls) : folder_(tls ? "bucket-https-" : "bucket-http-") {
        const std::string command = SCRIPT + " start --empty --port 0 --dir " + folder_.String() + (tls ? " --tls" : "") +
                                    " > " + folder_.String() + "/start.out 2>&1";
        started_ = std::system(command.c_str()) == 0;
        if (started_) {
            // The leading :: is needed because the member function Settings() hides the type of
            // that name inside the class.
            const ::Settings settings = ::Settings::Load(folder_ / "settings.json");
            settings_ = settings.bucket;
            // A missing caFile key gives an empty string, which Put() takes as "no CA to pass".
            caFile_ = settings.raw.value("caFile", "");
        }
    }
    // Runs after a failed start too. The body comes before the members are destroyed, so the
    // script still gets the folder the server was started with.
    ~LocalBucket() {
        const std::string command = SCRIPT + " stop --dir " + folder_.String() + " > /dev/null 2>&1";
        // A destructor cannot report a failure, so the status is taken only to keep the compiler
        // from warning about an ignored result.
        [[maybe_unused]] int status = std::system(command.c_str());
    }
    bool Started() const { return started_; }
    std::string StartOutput() const { return ReadFile(folder_ / "start.out"); }
    const BucketSettings& Settings() const { return settings_; }
    const std::string& CaFile() const { return caFile_; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

    // Uploads objects with one curl run (unsigned: s3rver allows it).
    bool Put(const std::vector<std::pair<std::string, std::string>>& objects) const {
        // Each object becomes one url, upload-file and output entry in a curl config file, so even
        // 1102 uploads need only a short command line.
        std::string config;
        int n = 0;
        for (const auto& [key, bytes] : objects) {
            // Files are named by a running number, not by key, because keys such as
            // android/levels15 contain a slash.
            const std::filesystem::path file = folder_ / ("upload" + std::to_string(n++));
            WriteFile(file, bytes);
            config += "url = \"" + settings_.endpoint + "/" + key + "\"\nupload-file = \"" + file.string() +
                      "\"\n-o /dev/null\n";
        }
        WriteFile(folder_ / "upload.curl", config);
        std::string command = "curl --silent --show-error --fail --max-time 60 -K " + (folder_ / "upload.curl").string();
        // The certificate is made for the run, so curl would refuse the TLS server unless told
        // about its CA.
        if (!caFile_.empty())
            command += " --cacert " + caFile_;
        return std::system(command.c_str()) == 0;
    }

private:
    ScratchFolder folder_;
    bool started_ = false;
    BucketSettings settings_;
    std::string caFile_;
};

// Counts the requests it passes on.
class CountingWeb : public IWebRequests {
public:
    // Only a reference is kept: the wrapped object must outlive this one.
    explicit CountingWeb(IWebRequests& inner) : inner_(inner) {}
    std::shared_ptr<WebRequest> Get(const std::string& url, const WebHeaders& headers,
                                    WebRequest::Callback onDone) override {
        // Counted before the request is passed on, so a request that later fails counts as well.
        ++gets;
        return inner_.Get(url, headers, std::move(onDone));
    }
    // Forwarding reaches inner_ only, so the wrapper has to deliver its own background work here.
    void Update() override {
        inner_.Update();
        DeliverBackground();
    }
    size_t RunningCount() const override { return inner_.RunningCount(); }
    int gets = 0;

private:
    IWebRequests& inner_;
};

// Pumps until the condition holds or 20 seconds have passed.
bool PumpUntil(IWebRequests& web, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before the deadline, so a result brought by the last update still
    // counts even if time has just run out. If it holds at the start, Update() is not called at
    // all.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        web.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class LocalBucketTest : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() {
        Log::SetQuiet(true);
        for (bool tls : {false, true}) {
            auto bucket = std::make_unique<LocalBucket>(tls);
            // A server that did not start is still kept below, so that SetUp() can print its
            // output.
            if (bucket->Started()) {
                // Set 15 is a whole archive, 16 is cut in half and 17 is plain text. The empty
                // levels_en keys are what the listing is read from; the Russian key and the three
                // misspelt ones (capital L, hyphen, dot) must not add a set.
                const std::string archive = FixtureArchive(15);
                const std::string cut = FixtureArchive(16);
                bucket->Put({{"android/levels15", archive},
                             {"android/levels16", cut.substr(0, cut.size() / 2)},
                             {"android/levels17", "this is not an archive"},
                             {"levels_en15", ""},
                             {"levels_en16", ""},
                             {"levels_ru15", ""},
                             {"levels_en17", ""},
                             {"Levels_en18", ""},
                             {"levels-en19", ""},
                             {"levels.en20", ""}});
            }
            buckets()[tls] = std::move(bucket);
        }
    }
    // Resetting here stops the servers when the suite ends, instead of leaving it to static
    // destruction at exit.
    static void TearDownTestSuite() {
        buckets()[0].reset();
        buckets()[1].reset();
    }
    // Indexed by the test parameter: false is slot 0 (HTTP), true is slot 1 (HTTPS).
    static std::unique_ptr<LocalBucket>* buckets() {
        static std::unique_ptr<LocalBucket> both[2];
        return both;
    }

    void SetUp() override {
        bucket = buckets()[GetParam()].get();
        ASSERT_TRUE(bucket && bucket->Started()) << (bucket ? bucket->StartOutput() : "");
        WebRequestOptions options;
        options.caFile = bucket->CaFile();
        // Both limits stay well below the 20 seconds of PumpUntil(), so a dead connection can end
        // as a failed request before the pump gives up.
        options.connectTimeoutSeconds = 5;
        options.lowSpeedSeconds = 5;
        web = std::make_unique<CurlWebRequests>(options);
    }

    // Returns once the listing has ended, whether it succeeded or failed; the caller checks which.
    // The settings come by value so that a test can pass an altered copy.
    std::unique_ptr<RemoteContent> Make(BucketSettings settings) {
        RemoteContentConfig config;
        config.bucket = std::move(settings);
        config.persistentDataPath = data.String();
        config.language = "en";
        auto client = std::make_unique<RemoteContent>(*web, config, [this](const std::vector<int32_t>& onDevice) {
            ++recordings;
            recorded = onDevice;
        });
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(PumpUntil(*web, [&] { return client->Listing() != RemoteContent::ListingState::Running; }));
        return client;
    }

    // Not owned: the suite's static array keeps the server alive between tests.
    LocalBucket* bucket = nullptr;
    std::unique_ptr<CurlWebRequests> web;
    ScratchFolder data;
    int recordings = 0;
    std::vector<int32_t> recorded;
};

TEST_P(LocalBucketTest, SettingsFileIsTheOwnersOnlyAndPointsAtTheBucket) {
    // The mask drops the special mode bits, leaving the nine read, write and execute bits to
    // compare with 0600.
    const auto permissions = std::filesystem::status(bucket->Folder() / "settings.json").permissions();
    EXPECT_EQ(permissions & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(bucket->Settings().name, "tavelmor");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(bucket->Settings().endpoint.rfind(GetParam() ? "https://127.0.0.1:" : "http://127.0.0.1:", 0), 0u);
    EXPECT_TRUE(bucket->Settings().endpoint.ends_with("/tavelmor"));
    EXPECT_EQ(bucket->Settings().accessKey.size(), 20u);
    EXPECT_EQ(bucket->Settings().secretKey.size(), 40u);
}

TEST_P(LocalBucketTest, OurSignatureIsAcceptedAndAWrongOneRefused) {
    const BucketSettings& settings = bucket->Settings();
    const std::string date = AmzDate(std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
    struct Case {
        const char* name;
        WebHeaders headers;
        long code;
    };
    // The wrong secret has the same length as the real one, so only its value differs. The third
    // case signs /tavelmor while the request goes to /tavelmor/, which must give a different
    // signature and so a 403.
    const Case cases[] = {
        {"right secret", SignedGetHeaders({"tavelmor", settings.accessKey, settings.secretKey}, "", date), 200},
        {"wrong secret", SignedGetHeaders({"tavelmor", settings.accessKey, std::string(40, 'x')}, "", date), 403},
        {"bucket root signed without its slash", [&] {
             // Built by hand because SignedGetHeaders() with an empty key signs the form with the
             // slash, as the first case shows.
             SignedParts parts;
             parts.amzHeaders = {"x-amz-date:" + date};
             parts.resource = "/tavelmor";
             return WebHeaders{{"x-amz-date", date},
                               {"Authorization", "AWS " + settings.accessKey + ":" +
                                                     SignatureV2(settings.secretKey, StringToSign(parts))}};
         }(), 403},
        {"unsigned (s3rver lets it through)", {}, 200},
    };
    for (const Case& c : cases) {
        auto request = web->Get(settings.endpoint + "/?list-type=2", c.headers);
        ASSERT_TRUE(PumpUntil(*web, [&] { return request->IsDone(); })) << c.name;
        EXPECT_EQ(request->ResponseCode(), c.code) << c.name << " " << request->Error();
    }

    // The same wrong secret through the whole client: the listing fails, no set is offered and the
    // recording callback is not called.
    BucketSettings wrong = settings;
    wrong.secretKey = std::string(40, 'x');
    auto client = Make(wrong);
    EXPECT_EQ(client->Listing(), RemoteContent::ListingState::Failed);
    EXPECT_TRUE(client->remoteContent.empty());
    EXPECT_EQ(recordings, 0);
}

TEST_P(LocalBucketTest, ListingGivesTheSetsOfTheLanguageAndThoseOnTheDevice) {
    // Written before the client exists, because the listing compares the bucket's sets with the
    // files already in the data folder.
    WriteFile(data / "levels16", FixtureArchive(16));
    auto client = Make(bucket->Settings());
    ASSERT_EQ(client->Listing(), RemoteContent::ListingState::Succeeded);
    EXPECT_EQ(client->remoteContent, (std::vector<SetNumber>{SetNumber(15), SetNumber(16), SetNumber(17)}));
    EXPECT_EQ(recordings, 1);
    EXPECT_EQ(recorded, (std::vector<int32_t>{16}));
}

TEST_P(LocalBucketTest, SoundArchiveIsStoredAndBrokenOnesAreRefused) {
    auto client = Make(bucket->Settings());
    EXPECT_EQ(client->percentDone(), 0);
    std::map<std::string, std::string> outcome;
    // The four downloads are started without waiting in between. Each callback writes its own key,
    // so the map reaches four entries only when every set has ended one way or the other.
    for (const char* set : {"15", "16", "17", "18"})
        client->DownloadComplect(*SetNumber::Parse(set), [&outcome, set] { outcome[set] = "stored"; },
                                 [&outcome, set] { outcome[set] = "failed"; });
    ASSERT_TRUE(PumpUntil(*web, [&] { return outcome.size() == 4; }));
    const std::map<std::string, std::string> expected = {
        {"15", "stored"}, {"16", "failed"}, {"17", "failed"}, {"18", "failed"}};
    EXPECT_EQ(outcome, expected);  // 16 cut short, 17 not an archive, 18 not in the bucket
    EXPECT_EQ(client->percentDone(), 0);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two binary archives.
    EXPECT_TRUE(ReadFile(data / "levels15") == FixtureArchive(15));
    for (const char* set : {"16", "17", "18"})
        EXPECT_FALSE(client->IsDownloaded(*SetNumber::Parse(set))) << set;
    // The folder must hold nothing but the good archive: a refused download may leave neither its
    // file nor a partial one.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"levels15"});
}

INSTANTIATE_TEST_SUITE_P(OverHttpAndHttps, LocalBucketTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "https" : "http"; });

// A listing longer than one page (1000 keys) is continued with its token.
TEST(LocalBucketPages, ListingOverSeveralPagesIsContinued) {
    Log::SetQuiet(true);
    LocalBucket bucket(false);
    ASSERT_TRUE(bucket.Started()) << bucket.StartOutput();
    std::vector<std::pair<std::string, std::string>> objects;
    // Starting at 10000 keeps every number at five digits, so key order is number order. The first
    // page holds 1000 fillers; the second holds the other 100 and both level keys.
    for (int i = 0; i < 1100; ++i)
        objects.push_back({"filler/" + std::to_string(10000 + i), ""});
    objects.push_back({"levels_en15", ""});
    objects.push_back({"zz_levels_en16", ""});  // sorted after the first 1000 keys
    ASSERT_TRUE(bucket.Put(objects));

    CurlWebRequests curl;
    CountingWeb web(curl);
    ScratchFolder data;
    RemoteContentConfig config;
    config.bucket = bucket.Settings();
    config.persistentDataPath = data.String();
    config.language = "en";
    RemoteContent client(web, config);
    ASSERT_TRUE(PumpUntil(web, [&] { return client.Listing() != RemoteContent::ListingState::Running; }));
    EXPECT_EQ(client.Listing(), RemoteContent::ListingState::Succeeded);
    EXPECT_EQ(client.remoteContent, (std::vector<SetNumber>{SetNumber(15), SetNumber(16)}));
    // One request for each page: 1102 keys at 1000 a page make two.
    EXPECT_EQ(web.gets, 2);
}

}  // namespace
