/*
 * Draws contact sheets: a heading over a grid of picture thumbnails, with each level's answers
 * written underneath. RunSheetCommand makes one sheet from a single set file, with English large
 * and the other languages small, or one sheet per set and language from a whole folder. WriteSheet
 * first renders thumbnails and text into cells, because the sheet's height depends on them, and
 * then copies them onto one surface. A missing picture does not stop the sheet; it becomes a grey
 * box, is counted and makes the exit code 1.
 */
#include "SheetCommand.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "Args.h"
#include "LevelSource.h"
#include "PictureIcons.h"
#include "crossword/LevelArchiveLayout.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr int COLUMNS = 4;
// 384 x 216 has the same 16:9 shape as a 1024 x 576 picture, so such a picture is shrunk without
// distortion.
constexpr int THUMB_W = 384, THUMB_H = 216, GAP = 16;
constexpr SDL_Colour INK{30, 30, 40, 255}, FAINT{90, 90, 110, 255}, MISSING{200, 40, 40, 255};
// The small lines under the English one when a single set file is drawn. Sheets made from a folder
// take their languages from LEVEL_LANGUAGES.
const char* const OTHER_LANGUAGES[] = {"ru", "de", "es", "ua"};

inline const fs::path DEFAULT_FONT = "assets/fonts/NotoSans-Regular.ttf";

struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

FontPtr OpenFont(const fs::path& path, int size) {
    FontPtr font(TTF_OpenFont(path.string().c_str(), size));
    if (!font)
        throw std::runtime_error("cannot open the font " + path.string() + ": " + TTF_GetError());
    return font;
}

// `wrap` is a width in pixels; longer text runs onto more lines and makes a taller surface. An
// empty string is drawn as one space, since SDL_ttf refuses text of zero width.
SurfacePtr Text(TTF_Font& font, const std::string& text, SDL_Colour colour, int wrap = THUMB_W) {
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(&font, text.empty() ? " " : text.c_str(), colour,
                                                      static_cast<Uint32>(wrap)));
    if (!surface)
        throw std::runtime_error(std::string("cannot draw text: ") + TTF_GetError());
    return surface;
}

// Joins a level's answers with commas. A language without a list gives "(none)", which tells it
// apart from an empty list, where nothing is written.
std::string AnswersLine(const json& level, const std::string& language) {
    std::string line;
    const json* answers = level.contains("answers") ? &level["answers"] : nullptr;
    if (!answers || !answers->contains(language) || !(*answers)[language].is_array())
        return "(none)";
    for (const json& answer : (*answers)[language]) {
        // An answer is either a plain string or an object with a "word", so "cow", {"word": "big
        // cat"} and 5 give "cow, big cat, ?". The choice produces a temporary, which the const
        // reference keeps alive for the loop body.
        const json& word = answer.is_object() ? answer.value("word", json("?")) : answer;
        if (!line.empty())
            line += ", ";
        line += word.is_string() ? word.get<std::string>() : "?";
    }
    return line;
}

// The picture scaled to a thumbnail, or nothing when it cannot be read.
SurfacePtr Thumbnail(const fs::path& picture) {
    SurfacePtr loaded(IMG_Load(picture.string().c_str()));
    if (!loaded)
        return nullptr;
    // SDL_SoftStretchLinear needs both surfaces in the same 32-bit format, hence the conversion
    // before scaling. The picture is stretched to fill the thumbnail whatever its proportions.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    SurfacePtr thumb(SDL_CreateRGBSurfaceWithFormat(0, THUMB_W, THUMB_H, 32, SDL_PIXELFORMAT_RGBA32));
    if (!rgba || !thumb || SDL_SoftStretchLinear(rgba.get(), nullptr, thumb.get(), nullptr) != 0)
        return nullptr;
    return thumb;
}

struct Cell {
    SurfacePtr picture;  // empty when missing
    std::vector<SurfacePtr> lines;
    // The sum uses the rendered heights, wrapped lines included, and has to match the way
    // WriteSheet stacks the lines.
    int TextHeight() const {
        int h = 0;
        for (const SurfacePtr& line : lines)
            h += line->h;
        return h;
    }
};

// The blit takes its position from `at` and its size from the source. Text surfaces carry alpha,
// so the sheet's background shows between the letters.
void Blit(SDL_Surface& from, SDL_Surface& to, int x, int y) {
    SDL_Rect at{x, y, from.w, from.h};
    SDL_BlitSurface(&from, nullptr, &to, &at);
}

struct Fonts {
    FontPtr title, large, small;
};

// One sheet: every level's picture with its answers under it, in `main`
// (large) and then in each of `others` (small). Returns the number of levels
// whose picture is missing.
int WriteSheet(const json& source, const fs::path& sourceFile, const std::string& main,
               const std::vector<std::string>& others, const fs::path& sheetFile, const Fonts& fonts,
               std::ostream& out) {
    int missing = 0;
    std::vector<Cell> cells;
    const json& levels = source["levels"];
    for (size_t level = 0; level < levels.size(); ++level) {
        const json& entry = levels[level];
        Cell cell;
        // The path is taken relative to the set file's folder, the same place RenderSet writes to.
        if (entry.contains("picture") && entry["picture"].is_string())
            cell.picture = Thumbnail(sourceFile.parent_path() / entry["picture"].get<std::string>());
        // No path, a path that is not a string and an image that cannot be loaded all count as
        // missing. The notice is added first, so it stands above the answers.
        if (!cell.picture) {
            ++missing;
            cell.lines.push_back(Text(*fonts.large, "picture missing", MISSING));
        }
        // Levels are numbered from zero, the same index RenderSet uses in its problem lines.
        cell.lines.push_back(Text(*fonts.large, std::to_string(level) + ": " + AnswersLine(entry, main), INK));
        for (const std::string& language : others)
            cell.lines.push_back(Text(*fonts.small, language + ": " + AnswersLine(entry, language), FAINT));
        cells.push_back(std::move(cell));
    }

    std::string heading = "Set " + std::to_string(source.value("set", -1)) + ": " +
                          source.value("theme", std::string("(no theme)"));
    if (others.empty())
        heading += " (" + main + ")";
    SurfacePtr headingText = Text(*fonts.title, heading, INK, 2000);
    // Rounds up to whole rows: 10 levels give (10 + 3) / 4 = 3. A set with no levels gives no rows
    // and a sheet with just the heading.
    const int rows = (static_cast<int>(cells.size()) + COLUMNS - 1) / COLUMNS;
    std::vector<int> rowHeights(static_cast<size_t>(rows), 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        int& h = rowHeights[i / COLUMNS];
        // A row is as tall as its tallest cell, so long answers in one cell push the whole next
        // row down. The 6 pixels between picture and text appear again where the lines are drawn,
        // and the two must agree.
        h = std::max(h, THUMB_H + 6 + cells[i].TextHeight());
    }
    // This sum follows the same steps as `top` in the drawing loop below; changing one without the
    // other would cut off the last row or leave empty space.
    int height = GAP + headingText->h + GAP;
    for (int h : rowHeights)
        height += h + GAP;
    // The width does not depend on the number of levels: 16 + 4 * (384 + 16) = 1616 pixels.
    const int width = GAP + COLUMNS * (THUMB_W + GAP);

    SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet)
        throw std::runtime_error(std::string("cannot make the sheet: ") + SDL_GetError());
    // The background goes on first because everything after it is blended or copied over it.
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 248, 246, 240, 255));
    Blit(*headingText, *sheet, GAP, GAP);
    int top = GAP + headingText->h + GAP;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            const size_t index = static_cast<size_t>(row * COLUMNS + column);
            // The last row may be partly filled; with 10 levels it stops after two cells.
            if (index >= cells.size())
                break;
            Cell& cell = cells[index];
            const int left = GAP + column * (THUMB_W + GAP);
            SDL_Rect frame{left, top, THUMB_W, THUMB_H};
            if (cell.picture)
                Blit(*cell.picture, *sheet, left, top);
            else
                SDL_FillRect(sheet.get(), &frame, SDL_MapRGBA(sheet->format, 210, 210, 210, 255));
            int y = top + THUMB_H + 6;
            for (SurfacePtr& line : cell.lines) {
                Blit(*line, *sheet, left, y);
                y += line->h;
            }
        }
        top += rowHeights[static_cast<size_t>(row)] + GAP;
    }
    if (!sheetFile.parent_path().empty())
        fs::create_directories(sheetFile.parent_path());
    // A sheet of one language is a JPEG (ninety of them are kept in docs/content/).
    const bool jpeg = sheetFile.extension() == ".jpg";
    // Any extension other than exactly ".jpg" gives a PNG, whatever the file is called.
    const int saved = jpeg ? IMG_SaveJPG(sheet.get(), sheetFile.string().c_str(), 80)
                           : IMG_SavePNG(sheet.get(), sheetFile.string().c_str());
    if (saved != 0)
        throw std::runtime_error("cannot write " + sheetFile.string() + ": " + IMG_GetError());
    out << sheetFile.string() << ": " << cells.size() << " levels";
    if (missing)
        out << ", " << missing << " pictures missing";
    out << "\n";
    return missing;
}

// Unlike RenderSet, this throws on a bad file, so one unreadable source ends the whole command.
// WriteSheet counts on the "levels" array checked here.
json ReadSource(const fs::path& sourceFile) {
    std::ifstream in(sourceFile, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + sourceFile.string());
    json source = json::parse(in, nullptr, false);
    if (!source.is_object() || !source.contains("levels") || !source["levels"].is_array())
        throw std::runtime_error(sourceFile.string() + " is not a level source with a \"levels\" list");
    return source;
}

}  // namespace

int RunSheetCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const ParsedArgs parsed = ParseArgs(args, {"--font", "--sets"}, {});
    if (parsed.positional.size() != 2)
        throw UsageError("needs a set source file and the PNG to write, or the sources folder and a folder");
    const fs::path from = parsed.positional[0], to = parsed.positional[1];

    // The font library has to be running before OpenFont is called. The test avoids starting it
    // again when the process has already done so.
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const fs::path fontFile = parsed.values.count("--font") ? fs::path(parsed.values.at("--font")) : DEFAULT_FONT;
    const Fonts fonts{OpenFont(fontFile, 26), OpenFont(fontFile, 17), OpenFont(fontFile, 14)};

    // A path that does not exist also takes this branch and fails in ReadSource with "cannot
    // read".
    if (!fs::is_directory(from)) {
        const int missing = WriteSheet(ReadSource(from), from, "en",
                                       std::vector<std::string>(std::begin(OTHER_LANGUAGES), std::end(OTHER_LANGUAGES)),
                                       to, fonts, out);
        if (missing)
            err << from.string() << ": " << missing << " pictures missing\n";
        return missing ? 1 : 0;
    }
    // A whole sources folder: one sheet per set and language, setN-LANG.jpg.
    const SetRange range = parsed.Sets();
    int missing = 0, sets = 0;
    for (const auto& [number, file] : FindSetFiles(from)) {
        if (number < range.first || number > range.last)
            continue;
        ++sets;
        const json source = ReadSource(file);
        for (std::string_view language : LEVEL_LANGUAGES) {
            const std::string code(language);
            // The empty list leaves a single language on the sheet, which makes WriteSheet name it
            // in the heading.
            const int lacking =
                WriteSheet(source, file, code, {}, to / ("set" + std::to_string(number) + "-" + code + ".jpg"), fonts, out);
            if (lacking)
                err << file.string() << ": " << lacking << " pictures missing\n";
            // A missing picture is counted once for each language, because every sheet of the set
            // looks for it again. The total serves to choose the exit code and is not printed.
            missing += lacking;
        }
    }
    if (sets == 0) {
        err << from.string() << ": no set files (setN.json) in the range asked for\n";
        return 1;
    }
    return missing ? 1 : 0;
}
