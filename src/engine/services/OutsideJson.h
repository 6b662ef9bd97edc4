#pragma once
// Limits on JSON that comes from outside the game's own assets (the settings
// file, the preferences, a downloaded grid): a reader checks the text here
// before handing it to the JSON parser, whose document is copied and freed
// recursively, so a file of 5,000 nested brackets would overflow the stack.
// The check is one pass that counts open brackets outside strings.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// No file the game reads from outside nests deeper than this.
inline constexpr int OUTSIDE_JSON_MAX_DEPTH = 32;

// Why the text is refused ("larger than N bytes", "nested deeper than N"), or
// nullopt when it is within both limits. Says nothing of what the text holds.
std::optional<std::string> OutsideJsonProblem(std::string_view text, size_t maxBytes,
                                              int maxDepth = OUTSIDE_JSON_MAX_DEPTH);
