#pragma once
// Reading one page of a bucket's key listing (the XML answer of "/?list-type=2"):
// the sets it announces for a language, and where the next page starts when
// the bucket split the listing. docs/remote.md gives the key pattern.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The set number in canonical decimal (digits only, no leading zero, within
// 32 bits), or nullopt for anything else ("015", "+15", "", "99999999999"):
// SetNumber::Parse as a plain number.
std::optional<int32_t> ParseSetNumber(std::string_view text);

// A bucket's keys are at most 1024 bytes; a longer one is not a key of a set.
inline constexpr size_t MAX_KEY_BYTES = 1024;
// A bucket page holds at most 1000 keys; more matching keys than that on one
// page are not read (the page counts as cut).
inline constexpr size_t MAX_PAGE_KEYS = 1000;

struct ListingPage {
    // The set numbers of the matching keys, in listing order, as their digits
    // appear (canonical or not: the caller decides what counts).
    std::vector<std::string> sets;
    // The continuation token of a truncated listing, XML entities decoded;
    // empty when this is the last page.
    std::string nextToken;
    // True when the page held more matching keys than MAX_PAGE_KEYS.
    bool cut = false;
};

// The keys "<Key>" + lowercase letters and underscores that hold the language
// code + digits + "</Key>", from left to right, in one pass over the page
// whatever it holds. A language code that is not lowercase ASCII letters
// matches nothing.
ListingPage ReadListingPage(std::string_view body, std::string_view language);

// The path of a listing page: "/?list-type=2", with
// "&continuation-token=<token, URL-encoded>" after the first page.
std::string ListingPath(std::string_view continuationToken);
