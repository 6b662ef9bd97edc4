#pragma once
// Shared pieces of the remote tests: a scratch folder, file helpers and the
// downloadable fixture sets 15-17 (built by tests/remote/extra.cmake).

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ScratchFolder.h"

inline const std::filesystem::path REMOTE_FIXTURES = std::filesystem::path(CROSSWORD_BINARY_DIR) / "fixtures/remote";

// The fixture archive of set 15, 16 or 17.
inline std::string FixtureArchive(int set) { return ReadFile(REMOTE_FIXTURES / ("levels" + std::to_string(set))); }

// A listing page as the bucket writes it.
inline std::string ListingXml(const std::vector<std::string>& keys, const std::string& nextToken = "") {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<ListBucketResult xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"><Name>tavelmor</Name>";
    xml += nextToken.empty() ? "<IsTruncated>false</IsTruncated>"
                             : "<IsTruncated>true</IsTruncated><NextContinuationToken>" + nextToken +
                                   "</NextContinuationToken>";
    for (const std::string& key : keys)
        xml += "<Contents><Key>" + key + "</Key><Size>0</Size></Contents>";
    return xml + "</ListBucketResult>";
}
