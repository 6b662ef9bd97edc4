#pragma once
// Shared pieces of the remote tests: a scratch folder, file helpers and the
// downloadable fixture sets 15-17 (built by tests/remote/extra.cmake).

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

inline const std::filesystem::path REMOTE_FIXTURES = std::filesystem::path(CROSSWORD_BINARY_DIR) / "fixtures/remote";

// A fresh folder, removed again at the end of the test.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "remote-test-") {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string String() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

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
