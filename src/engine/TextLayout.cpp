/*
 * Breaks a text into measured lines. LayoutText cuts it at each '\n' and, when wrapping is on,
 * hands the pieces to WrapParagraph, which fills a line word by word and flushes it when the next
 * word would pass the width. An empty piece still gives one empty line.
 */
#include "engine/TextLayout.h"

#include "engine/Utf8.h"

namespace {

// Adds the words of one paragraph (no '\n') as wrapped lines.
void WrapParagraph(std::string_view para, float maxWidth, const MeasureFn& measure, std::vector<TextLine>& out) {
    std::string line;
    // Tells a line not yet begun from one begun with an empty word: in " a" the first word is
    // empty and the second joins it as " a", so the leading space is kept.
    bool started = false;
    auto flush = [&] {
        out.push_back({line, measure(line)});
        line.clear();
        started = false;
    };
    // A word that alone is wider than the line is broken between letters.
    auto startWith = [&](std::string_view word) {
        started = true;
        if (measure(word) <= maxWidth) {
            line = std::string(word);
            return;
        }
        for (std::string_view letter : SplitCodePoints(word)) {
            // A letter wider than the whole line still gets placed, because an empty line is not
            // flushed.
            if (!line.empty() && measure(line + std::string(letter)) > maxWidth) {
                flush();
                // flush cleared this, but the rest of the word is on the new line and the next
                // word may join it.
                started = true;
            }
            line += letter;
        }
    };
    size_t pos = 0;
    while (true) {
        size_t space = para.find(' ', pos);
        std::string_view word = para.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
        if (!started) {
            startWith(word);
        } else {
            std::string candidate = line + " " + std::string(word);
            if (measure(candidate) <= maxWidth) {
                line = std::move(candidate);
            } else {
                flush();
                startWith(word);
            }
        }
        if (space == std::string_view::npos)
            break;
        pos = space + 1;
    }
    flush();
}

}  // namespace

std::vector<TextLine> LayoutText(std::string_view text, float maxWidth, bool wrap, const MeasureFn& measure) {
    std::vector<TextLine> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!wrap || maxWidth <= 0)
            out.push_back({std::string(para), measure(para)});
        else
            WrapParagraph(para, maxWidth, measure, out);
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return out;
}
