/*
 * Scans the text once, refusing it by size before looking at a character and by depth at the first
 * bracket too many.
 */
#include "engine/services/OutsideJson.h"

std::optional<std::string> OutsideJsonProblem(std::string_view text, size_t maxBytes, int maxDepth) {
    if (text.size() > maxBytes)
        return "larger than " + std::to_string(maxBytes) + " bytes";
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[1]]" passes and "[[[" is refused at its third bracket.
            if (++depth > maxDepth)
                return "nested deeper than " + std::to_string(maxDepth) + " levels";
        } else if (c == ']' || c == '}') {
            // Bracket kinds are not compared; syntax is left to the parser.
            --depth;
        }
    }
    return std::nullopt;
}
