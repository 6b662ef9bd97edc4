// Upper-casing and the composed form in the browser: the page's own Unicode
// tables through String.prototype.toUpperCase (locale-free, like ICU's root
// locale: "ß" becomes "SS") and normalize("NFC").
#include "crossword/Letters.h"

#include <cstdlib>

#include <emscripten.h>

namespace {

// mode 0: upper case, 1: composed form. The result is malloc'ed UTF-8 that the
// caller frees; its byte length is written to *outLength.
EM_JS(char*, crossword_transform_text, (const char* bytes, int length, int mode, int* outLength), {
    const text = UTF8ToString(bytes, length);
    const result = mode === 0 ? text.toUpperCase() : text.normalize("NFC");
    const size = lengthBytesUTF8(result) + 1;
    const out = _malloc(size);
    stringToUTF8(result, out, size);
    HEAP32[outLength >> 2] = size - 1;
    return out;
});

std::string Transform(std::string_view utf8, int mode) {
    // A NUL byte would end the text early in the browser: each piece between
    // NUL bytes is changed on its own.
    std::string out;
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\0', start);
        if (end == std::string_view::npos)
            end = utf8.size();
        const std::string piece(utf8.substr(start, end - start));
        if (!piece.empty()) {
            int length = 0;
            char* changed = crossword_transform_text(piece.data(), static_cast<int>(piece.size()), mode, &length);
            out.append(changed, static_cast<size_t>(length));
            std::free(changed);
        }
        if (end == utf8.size())
            break;
        out += '\0';
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string UpperCase(std::string_view utf8) {
    return Transform(utf8, 0);
}

std::string ComposedForm(std::string_view utf8) {
    return Transform(utf8, 1);
}
