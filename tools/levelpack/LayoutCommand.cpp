/*
 * Lays out words given on the command line, or one list per line of a batch file, and prints the
 * outcome. Both ways share one request, one seed and one pair of random generators, and go through
 * MakeLayout. A single list without a layout is a failure with status 1, while in a batch it is an
 * ordinary output line with a null grid.
 */
#include "LayoutCommand.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Args.h"
#include "GridText.h"
#include "LayoutMaker.h"
#include "crossword/GridAsset.h"

namespace {

// Splits at any whitespace and yields no empty words; a blank line gives an empty list.
std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// {"grid": the grid asset or null, "badWords": [...]}: the asset is written
// once, as the build writes it into the archive.
std::string BatchLine(const LayoutResult& result) {
    // The line is joined as text because WriteGridAsset already returns JSON; putting that through
    // the JSON library as a string would quote it a second time.
    std::string line = "{\"grid\":";
    line += result.grid ? WriteGridAsset(*result.grid) : std::string("null");
    line += ",\"badWords\":";
    line += nlohmann::ordered_json(result.badWords).dump();
    if (!result.grid && !result.reason.empty())
        line += ",\"reason\":" + nlohmann::ordered_json(result.reason).dump();
    line += "}";
    return line;
}

}  // namespace

int RunLayoutCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const ParsedArgs parsed = ParseArgs(args, {"--seed", "--tries", "--layouts", "--batch"}, {"--json", "--search"});
    LayoutRequest request;
    request.tries = static_cast<int32_t>(parsed.Number("--tries", 100, 0));
    request.layouts = static_cast<int32_t>(parsed.Number("--layouts", 1, 1));
    if (parsed.Has("--search"))
        request.search = LayoutSearchUse::Only;
    // Without --seed the clock picks the seed, so repeated runs may differ; a given seed makes the
    // random tries repeatable.
    const uint64_t seed = parsed.Has("--seed")
                              ? static_cast<uint64_t>(parsed.Number("--seed", 0))
                              : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random shared(MixSeed(seed, 1)), order(MixSeed(seed, 2));

    if (parsed.Has("--batch")) {
        if (!parsed.positional.empty())
            throw UsageError("--batch takes its words from the file only");
        std::ifstream in(parsed.values.at("--batch"));
        if (!in) {
            err << "crossword-levelpack layout: cannot read " << parsed.values.at("--batch") << "\n";
            return 1;
        }
        // The generators carry on from line to line, so with random tries the layout of a line can
        // depend on the lines before it. Each input line gives one output line, which keeps the
        // two files in step.
        for (std::string line; std::getline(in, line);)
            out << BatchLine(MakeLayout(SplitWords(line), request, shared, order)) << "\n";
        return 0;
    }
    if (parsed.positional.empty())
        throw UsageError("no words given");
    const LayoutResult result = MakeLayout(parsed.positional, request, shared, order);
    if (!result.grid) {
        err << "no layout within 10 × 14";
        // The reason comes from the complete search and is empty when that did not run, as is the
        // case here without --search.
        if (!result.reason.empty())
            err << ": " << result.reason;
        if (!result.badWords.empty()) {
            err << "; could not place:";
            for (const std::string& word : result.badWords)
                err << " " << word;
        }
        err << "\n";
        return 1;
    }
    if (parsed.Has("--json"))
        out << WriteGridAsset(*result.grid) << "\n";
    else
        out << GridToText(*result.grid) << "intersections: " << result.grid->intersections << "\n";
    return 0;
}
