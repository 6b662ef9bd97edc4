// The bucket's key listing on arbitrary bytes: every set it announces is made
// of digits only, the continuation token never grows past the page, and the
// next page's path is a plain URL path whatever the token held.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "remote/BucketListing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first byte picks the language, so the matching of codes is fuzzed too.
    static const std::string_view languages[] = {"en", "ru", "de", "es", "ua", "", "EN", "e"};
    const std::string_view language = size ? languages[data[0] % 8] : languages[0];
    const std::string_view body = size ? bytes.substr(1) : bytes;

    const ListingPage page = ReadListingPage(body, language);
    for (const std::string& set : page.sets) {
        if (set.empty() || set.size() > body.size())
            std::abort();
        for (char c : set)
            if (c < '0' || c > '9')
                std::abort();
        if (const auto number = ParseSetNumber(set); number && *number < 0)
            std::abort();
    }
    if (page.nextToken.size() > body.size())
        std::abort();
    const std::string path = ListingPath(page.nextToken);
    if (path.rfind("/?list-type=2", 0) != 0)
        std::abort();
    for (unsigned char c : path)
        if (c <= ' ' || c >= 0x7F || c == '#')
            std::abort();   // the token is URL-encoded, so nothing raw reaches the request line
    return 0;
}
