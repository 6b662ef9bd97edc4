/*
 * Serves a scratch folder as if it were a web bucket and compares the answers with a table of
 * addresses. The requests are started together, pumped twice, and then matched to their cases by
 * index, so both lists must keep the same order.
 */
#include "engine/services/FolderWebRequests.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "engine/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(FolderWebRequestsTest, ServesFilesAndListsThemAsKeys) {
    ScratchFolder scratch("services-bucket-");
    const fs::path root = scratch / "bucket";
    fs::create_directories(root / "android");
    fs::create_directories(root / "keys");
    // The space after \x04 ends the hex escape; without it the a of archive would be read as
    // another hex digit.
    std::ofstream(root / "android" / "levels15", std::ios::binary) << std::string("PK\x03\x04 archive", 12);
    std::ofstream(root / "keys" / "levels_en15") << "";
    // A neighbour whose path begins with the root's own path. A check that compared bare text
    // prefixes would take it for a file inside the bucket.
    std::ofstream(root.string() + "-secret") << "outside";

    // With 2 the answers come on the second Update, and after the first one the whole list still
    // runs.
    FolderWebRequests web(root, 2);
    struct Case {
        std::string url;
        long code;
        std::string body;  // empty: not checked
    };
    // A folder is not a key, so /android is answered like a missing file. Climbing out with ..
    // gives 403 whether or not the target exists.
    const Case cases[] = {
        {"https://bucket.example/android/levels15", 200, std::string("PK\x03\x04 archive", 12)},
        {"https://bucket.example/?list-type=2", 200,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ListBucketResult>"
         "<Contents><Key>android/levels15</Key></Contents>"
         "<Contents><Key>keys/levels_en15</Key></Contents></ListBucketResult>\n"},
        {"https://bucket.example/android/levels16", 404, ""},
        {"https://bucket.example/android", 404, ""},
        {"https://bucket.example/../" + root.filename().string() + "-secret", 403, ""},
        {"https://bucket.example/android/../../x", 403, ""},
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const Case& c : cases)
        requests.push_back(web.Get(c.url));
    web.Update();
    EXPECT_EQ(web.RunningCount(), requests.size());  // answers take a few frames
    web.Update();
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        EXPECT_EQ(requests[i]->ResponseCode(), cases[i].code);
        if (!cases[i].body.empty()) {
            EXPECT_EQ(requests[i]->Text(), cases[i].body);
        }
    }
}

}  // namespace
