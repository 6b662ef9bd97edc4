/*
 * Turns a grid into one line of JSON text and back. Writing appends the text directly and leaves
 * only the level and unusual letters to the JSON library. Reading goes through fixed stages: the
 * size and nesting check on the raw bytes, the parse, the field-by-field Reader, then the grid
 * rules. A grid is returned only when each stage has passed, and a rule broken on the way is
 * reported as a GridAssetError starting with the asset's name.
 */
#include "crossword/GridAsset.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "crossword/GridInvariants.h"
#include "engine/Utf8.h"
#include "engine/services/OutsideJson.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// An ordered_json keeps keys in the order they were added, so "word" comes before "openedIndexes"
// in the text; a plain json object would sort them by name.
ordered_json LevelToJson(const Level& level) {
    ordered_json words = ordered_json::array();
    for (const Word& word : level.words) {
        ordered_json entry = {{"word", word.word}};
        // A missing list leaves the key out, while an empty one is written as []. ReadLevel keeps
        // the two apart in the same way.
        if (word.openedIndexes)
            entry["openedIndexes"] = *word.openedIndexes;
        words.push_back(std::move(entry));
    }
    return {{"words", std::move(words)}};
}

// Reading: every accessor names the field it reads, so an error says where.
class Reader {
public:
    explicit Reader(std::string_view assetName) : assetName_(assetName) {}

    // Being noreturn, it lets callers use a pointer right after checking it, with no fallback
    // value for the failed case.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw GridAssetError(std::string(assetName_) + ": " + where + " " + what);
    }

    // A missing key and an explicit null both give nullptr, so optional fields need one test only.
    // When `object` is not an object, the error names `where`, the place of the object itself and
    // not of the key. The pointer leads into the parsed document and is good only while that
    // lives.
    const json* Field(const json& object, const char* key, const std::string& where) const {
        if (!object.is_object())
            Fail(where, "is not an object");
        auto it = object.find(key);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }

    // Accepts whole numbers that fit in 32 bits. A value written as 3.0 is stored as a
    // floating-point number and refused.
    int32_t Int(const json& value, const std::string& where) const {
        if (!value.is_number_integer())
            Fail(where, "is not a whole number");
        // The library keeps non-negative numbers as unsigned, so those are compared as uint64_t
        // first. Read as int64_t, 18446744073709551615 would turn into -1 and pass both range
        // tests.
        const bool tooLarge = value.is_number_unsigned()
                                  ? value.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                                  : value.get<int64_t>() > std::numeric_limits<int32_t>::max();
        const bool tooSmall = !value.is_number_unsigned() && value.get<int64_t>() < std::numeric_limits<int32_t>::min();
        if (tooLarge || tooSmall)
            Fail(where, "is out of range");
        return static_cast<int32_t>(value.get<int64_t>());
    }

    const json& List(const json& value, const std::string& where) const {
        if (!value.is_array())
            Fail(where, "is not a list");
        return value;
    }

    std::string String(const json& value, const std::string& where) const {
        if (!value.is_string())
            Fail(where, "is not text");
        return value.get<std::string>();
    }

    // The place of an entry in the list is its word number, which CheckGridAgreesWithLevel later
    // matches with the grid. An entry whose word is missing or null is an error, but a level
    // without a words list is not.
    Level ReadLevel(const json& value) const {
        Level level;
        const json* words = Field(value, "words", "level");
        if (!words)
            return level;
        List(*words, "level.words");
        for (size_t i = 0; i < words->size(); ++i) {
            const std::string where = "level.words[" + std::to_string(i) + "]";
            const json& entry = (*words)[i];
            Word word;
            const json* text = Field(entry, "word", where);
            if (!text)
                Fail(where, "has no word");
            word.word = String(*text, where + ".word");
            if (const json* opened = Field(entry, "openedIndexes", where)) {
                // Created before the loop so that an empty list is kept as present and not as
                // missing.
                word.openedIndexes.emplace();
                List(*opened, where + ".openedIndexes");
                for (size_t k = 0; k < opened->size(); ++k)
                    word.openedIndexes->push_back(Int((*opened)[k], where + ".openedIndexes[" + std::to_string(k) + "]"));
            }
            level.words.push_back(std::move(word));
        }
        return level;
    }

    // Missing or null gives no list, and [] gives an empty one, so both forms survive being read
    // and written again. Only the types are checked here; whether the numbers make sense is left
    // to CheckNode.
    std::optional<std::vector<CrosswordCellNode>> ReadNodes(const json* value, const std::string& where) const {
        if (!value)
            return std::nullopt;
        List(*value, where);
        std::vector<CrosswordCellNode> nodes;
        for (size_t i = 0; i < value->size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            const json& node = (*value)[i];
            // Fetches a field that must be there, with null counting as missing. The reference
            // points into the parsed document, so it stays good after the lambda returns.
            auto need = [&](const char* key) -> const json& {
                const json* field = Field(node, key, at);
                if (!field)
                    Fail(at, std::string("has no ") + key);
                return *field;
            };
            const json& start = need("isStartOfWord");
            if (!start.is_boolean())
                Fail(at + ".isStartOfWord", "is not true or false");
            nodes.emplace_back(start.get<bool>(), Int(need("index"), at + ".index"),
                               Int(need("indexOfLetter"), at + ".indexOfLetter"));
        }
        return nodes;
    }

    std::shared_ptr<CrosswordCell> ReadCell(const json& value, const std::string& where) const {
        // Tested before Field, which throws for anything that is not an object, null included.
        if (value.is_null())
            return nullptr;
        const json* letter = Field(value, "letter", where);
        if (!letter)
            return nullptr;
        auto cell = std::make_shared<CrosswordCell>(String(*letter, where + ".letter"));
        // The node lists of a blank cell are not looked at, since the position is empty whatever
        // they hold.
        if (cell->letter.empty())
            return nullptr;
        cell->across = ReadNodes(Field(value, "across", where), where + ".across");
        cell->down = ReadNodes(Field(value, "down", where), where + ".down");
        return cell;
    }

    // Only rowList is required. Without a level the grid's `level` stays unset, and without
    // intersections the count stays 0.
    Grid ReadGrid(const json& root) const {
        Grid grid;
        if (!root.is_object())
            Fail("the asset", "is not an object");
        if (const json* level = Field(root, "level", "the asset"))
            grid.level = ReadLevel(*level);
        const json* rows = Field(root, "rowList", "the asset");
        if (!rows)
            Fail("the asset", "has no rowList");
        List(*rows, "rowList");
        for (size_t r = 0; r < rows->size(); ++r) {
            const std::string where = "rowList[" + std::to_string(r) + "]";
            CrosswordCellRow row;
            // A row without cells becomes an empty row here; the width check in
            // CheckGridInvariants decides whether that is allowed.
            if (const json* cells = Field((*rows)[r], "cells", where)) {
                List(*cells, where + ".cells");
                for (size_t c = 0; c < cells->size(); ++c)
                    row.cells.push_back(ReadCell((*cells)[c], where + ".cells[" + std::to_string(c) + "]"));
            }
            grid.rowList.push_back(std::move(row));
        }
        if (const json* intersections = Field(root, "intersections", "the asset"))
            grid.intersections = Int(*intersections, "intersections");
        return grid;
    }

private:
    // A view, not a copy: the name must outlive the Reader, which ReadGridAsset keeps for a single
    // expression.
    std::string_view assetName_;
};

}  // namespace

namespace {

void AppendNumber(std::string& out, int64_t value) {
    // The longest int64_t, -9223372036854775808, takes 20 characters. std::to_chars writes no
    // terminating zero, so the text is appended up to the returned end.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// A letter as a JSON string, as the JSON library writes it. Nearly every letter
// is valid UTF-8 with nothing to escape and is copied as it stands; any other
// goes through the library, which escapes it or refuses bytes that are not UTF-8.
void AppendLetter(std::string& out, const std::string& letter) {
    for (size_t pos = 0; pos < letter.size();) {
        const unsigned char byte = static_cast<unsigned char>(letter[pos]);
        char32_t codePoint = 0;
        const size_t length = DecodeUtf8At(letter, pos, codePoint);
        // Control characters, quotes and backslashes must be escaped in JSON. A real U+FFFD takes
        // three bytes in UTF-8, so one decoded from a single byte marks a malformed sequence.
        if (byte < 0x20 || byte == '"' || byte == '\\' || (codePoint == 0xFFFD && length == 1)) {
            // Nothing has been appended yet, so the library can write the whole letter, quotes
            // included. For bytes that are not UTF-8, dump() throws.
            out += ordered_json(letter).dump();
            return;
        }
        pos += length;
    }
    out += '"';
    out += letter;
    out += '"';
}

// Keeps a missing list (null) distinct from an empty one ([]). The first letter of word 2 gives
// [{"isStartOfWord":true,"index":2,"indexOfLetter":0}].
void WriteNodes(std::string& out, const std::optional<std::vector<CrosswordCellNode>>& nodes) {
    if (!nodes) {
        out += "null";
        return;
    }
    out += '[';
    for (size_t i = 0; i < nodes->size(); ++i) {
        const CrosswordCellNode& node = (*nodes)[i];
        if (i)
            out += ',';
        out += node.isStartOfWord ? "{\"isStartOfWord\":true,\"index\":" : "{\"isStartOfWord\":false,\"index\":";
        AppendNumber(out, node.index);
        out += ",\"indexOfLetter\":";
        AppendNumber(out, node.indexOfLetter);
        out += '}';
    }
    out += ']';
}

}  // namespace

// The asset as the JSON library writes the document {"level", "rowList",
// "intersections"} without indentation, byte for byte, written straight
// rather than built as a document first (the level tool writes thousands).
std::string WriteGridAsset(const Grid& grid) {
    std::string out;
    // A starting capacity to save reallocations, not a limit: 10 rows reserve 2816 bytes, and
    // longer text still grows the string.
    out.reserve(256 + grid.rowList.size() * 256);
    out += "{\"level\":";
    out += grid.level ? LevelToJson(*grid.level).dump() : std::string("null");
    out += ",\"rowList\":[";
    for (size_t r = 0; r < grid.rowList.size(); ++r) {
        if (r)
            out += ',';
        out += "{\"cells\":[";
        const auto& cells = grid.rowList[r].cells;
        for (size_t c = 0; c < cells.size(); ++c) {
            if (c)
                out += ',';
            const auto& cell = cells[c];
            // A cell with a blank letter is stored like a null entry, dropping its nodes, which
            // matches how ReadCell reads it.
            if (!cell || cell->letter.empty()) {
                out += "null";
                continue;
            }
            out += "{\"letter\":";
            AppendLetter(out, cell->letter);
            out += ",\"across\":";
            WriteNodes(out, cell->across);
            out += ",\"down\":";
            WriteNodes(out, cell->down);
            out += '}';
        }
        out += "]}";
    }
    out += "],\"intersections\":";
    AppendNumber(out, grid.intersections);
    out += '}';
    return out;
}

Grid ReadGridAsset(std::string_view bytes, std::string_view assetName) {
    // Grids come in downloaded archives: a deeply nested one must not overflow the stack.
    if (const auto problem = OutsideJsonProblem(bytes, MAX_GRID_ASSET_BYTES))
        throw GridAssetError(std::string(assetName) + ": " + *problem);
    json root;
    // Only the parse needs the guard: Reader tests the type of each value before taking it and
    // throws GridAssetError by itself.
    try {
        root = json::parse(bytes.begin(), bytes.end());
    } catch (const json::exception& e) {
        throw GridAssetError(std::string(assetName) + ": not valid JSON (" + e.what() + ")");
    }
    Grid grid = Reader(assetName).ReadGrid(root);
    // levelSize keeps its default, so any size other than 10 × 14 is refused here, with or without
    // a level. This runs before the level comparison, which takes the row widths and word shapes
    // as already checked.
    CheckGridInvariants(grid, assetName);
    if (grid.level)
        CheckGridAgreesWithLevel(grid, assetName);
    return grid;
}
