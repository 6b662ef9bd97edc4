/*
 * Extracts set numbers and the continuation token from a listing page by searching for literal
 * tags, without building an XML tree, and builds the path that requests a page. ReadListingPage
 * hands the text of each key to SetOfKey, then looks at the truncation elements. The token it
 * decodes is the plain value that ListingPath percent-encodes again for the next request. Nothing
 * is kept between calls, so paging is the caller's job.
 */
#include "remote/BucketListing.h"

#include "core/SetNumber.h"

namespace {

// Works in one pass and never rescans its output, so "&amp;lt;" becomes "&lt;" and not "<". An
// ampersand that starts none of the five entities is copied unchanged.
std::string DecodeXmlText(std::string_view text) {
    static const std::pair<std::string_view, char> ENTITIES[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&')
            for (const auto& [entity, character] : ENTITIES)
                if (text.substr(i, entity.size()) == entity) {
                    out += character;
                    i += entity.size();
                    replaced = true;
                    break;
                }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

// The text of the first <tag>...</tag>, or nullopt.
std::optional<std::string_view> ElementText(std::string_view body, std::string_view tag) {
    const std::string open = std::string("<").append(tag).append(">");
    const std::string close = std::string("</").append(tag).append(">");
    const size_t start = body.find(open);
    if (start == std::string_view::npos)
        return std::nullopt;
    // Searching from behind the opening tag keeps a stray closing tag earlier in the body from
    // giving a negative length.
    const size_t end = body.find(close, start + open.size());
    if (end == std::string_view::npos)
        return std::nullopt;
    return body.substr(start + open.size(), end - start - open.size());
}

bool IsLowercaseWord(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

}  // namespace

std::optional<int32_t> ParseSetNumber(std::string_view text) {
    if (const std::optional<SetNumber> set = SetNumber::Parse(text))
        return set->Number();
    return std::nullopt;
}

namespace {

// The digits of a key that is letters and underscores holding the language,
// then digits; empty otherwise.
std::string_view SetOfKey(std::string_view key, std::string_view language) {
    // Walks back over the trailing digits: for "levels_en15" it stops at 9, so the name is
    // "levels_en" and the result "15".
    size_t digits = key.size();
    while (digits > 0 && key[digits - 1] >= '0' && key[digits - 1] <= '9')
        --digits;
    if (digits == key.size())
        return {};
    const std::string_view name = key.substr(0, digits);
    for (char c : name)
        if ((c < 'a' || c > 'z') && c != '_')
            return {};
    // An empty language would be found in every name; ReadListingPage rules that out before
    // calling.
    if (name.find(language) == std::string_view::npos)
        return {};
    return key.substr(digits);
}

}  // namespace

ListingPage ReadListingPage(std::string_view body, std::string_view language) {
    ListingPage page;
    static constexpr std::string_view OPEN = "<Key>", CLOSE = "</Key>";
    if (IsLowercaseWord(language)) {
        for (size_t at = body.find(OPEN); at != std::string_view::npos; at = body.find(OPEN, at)) {
            const size_t start = at + OPEN.size();
            // A key's text holds no markup: it ends at the next '<', which must close it.
            const size_t end = body.find('<', start);
            if (end == std::string_view::npos)
                break;
            // Resuming at the '<' that ended this key means no byte is searched twice for an
            // opening tag, and a "<Key>" starting right there is still found.
            at = end;
            if (body.substr(end, CLOSE.size()) != CLOSE || end - start > MAX_KEY_BYTES)
                continue;
            const std::string_view set = SetOfKey(body.substr(start, end - start), language);
            if (set.empty())
                continue;
            // Tested before adding, so exactly 1000 matching keys leave the page uncut and the
            // 1001st marks it.
            if (page.sets.size() == MAX_PAGE_KEYS) {
                page.cut = true;
                break;
            }
            page.sets.emplace_back(set);
        }
    }
    // A token counts only beside an IsTruncated of exactly "true"; otherwise nextToken stays
    // empty, which callers read as the last page.
    const auto truncated = ElementText(body, "IsTruncated");
    if (truncated && *truncated == "true")
        if (const auto token = ElementText(body, "NextContinuationToken"))
            page.nextToken = DecodeXmlText(*token);
    return page;
}

std::string ListingPath(std::string_view continuationToken) {
    std::string path = "/?list-type=2";
    if (continuationToken.empty())
        return path;
    path += "&continuation-token=";
    static constexpr char HEX[] = "0123456789ABCDEF";
    // Unsigned, so bytes above 127 still give table indexes from 0 to 15. A '+' (0x2B) becomes
    // "%2B", which keeps it from being read as a space in the query.
    for (unsigned char c : continuationToken) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            path += static_cast<char>(c);
        } else {
            path += '%';
            path += HEX[c >> 4];
            path += HEX[c & 15];
        }
    }
    return path;
}
