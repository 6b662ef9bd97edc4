/*
 * Serves files from a folder by giving FakeWebRequests a handler, so queueing, progress and
 * delivery stay in the base class. The handler passes the URL to Answer, which either lists the
 * folder or reads one file. Refusals and missing files are finished answers with a status code,
 * not failed requests, because their error text is empty.
 */
#include "engine/services/FolderWebRequests.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "scheme://host/path?query" -> path and query.
void SplitUrl(const std::string& url, std::string& path, std::string& query) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : url.find('/', start + 3);
    std::string rest = start == std::string::npos ? "/" : url.substr(start);
    size_t mark = rest.find('?');
    path = rest.substr(0, mark);
    query = mark == std::string::npos ? "" : rest.substr(mark + 1);
}

std::string EscapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

FolderWebRequests::FolderWebRequests(fs::path folder, int updatesPerAnswer)
    : folder_(std::move(folder)), updates_(updatesPerAnswer) {
    // This handler always returns a Response, so while it is set the table filled by Respond is
    // not consulted.
    SetHandler([this](const WebRequest& request) { return std::optional<Response>(Answer(request.Url())); });
}

FakeWebRequests::Response FolderWebRequests::Answer(const std::string& url) const {
    std::string path, query;
    SplitUrl(url, path, query);
    if (path == "/" && query.find("list-type=2") != std::string::npos) {
        std::vector<std::string> keys;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file())
                keys.push_back(fs::relative(it->path(), folder_).generic_string());
        // Directory iteration has no fixed order; sorting makes the listing the same each time.
        std::sort(keys.begin(), keys.end());
        std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ListBucketResult>";
        for (const std::string& key : keys)
            body += "<Contents><Key>" + EscapeXml(key) + "</Key></Contents>";
        body += "</ListBucketResult>\n";
        return {200, body, "", updates_};
    }
    // Joining folder_ with an absolute path would discard folder_, hence relative_path.
    // Normalising turns "a/../../b" into "../b", so a climb out shows in the first component.
    fs::path relative = fs::path(path).relative_path().lexically_normal();
    if (relative.empty() || *relative.begin() == "..")
        return {403, "<Error><Code>AccessDenied</Code></Error>", "", updates_};
    std::ifstream in(folder_ / relative, std::ios::binary);
    std::error_code ec;
    // On Linux a folder can be opened as a stream, so the file type is checked as well.
    if (!in || !fs::is_regular_file(folder_ / relative, ec))
        return {404, "<Error><Code>NoSuchKey</Code></Error>", "", updates_};
    return {200, std::string(std::istreambuf_iterator<char>(in), {}), "", updates_};
}
