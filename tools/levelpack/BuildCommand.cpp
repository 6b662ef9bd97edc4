/*
 * Builds one archive per source set in two stages, so that a refusal anywhere leaves the output
 * folder untouched. RunBuildCommand reads the sets in range, lays out only those that were read
 * without a complaint, and keeps the finished archive bytes in memory. Files are written after the
 * last set, and only if the shared problem list is still empty. The reading and layout steps
 * report refusals by appending to that list, so its growth, not a return value alone, is the sign
 * that a set failed.
 */
#include "BuildCommand.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Args.h"
#include "LayoutMaker.h"
#include "LevelSource.h"
#include "ZipWriter.h"
#include "crossword/GridAsset.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string here, not an error. ReadSourceSet has by then
// refused any picture it could not open.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Lays out every language of every level; appends the archive's entries.
void LayOutSet(const SourceSet& set, uint64_t seed, const LayoutRequest& request, ZipWriter& zip,
               std::vector<std::string>& problems) {
    for (size_t l = 0; l < set.levels.size(); ++l) {
        const SourceLevel& level = set.levels[l];
        const int levelNumber = static_cast<int>(l);
        for (size_t lang = 0; lang < LEVEL_LANGUAGES.size(); ++lang) {
            const std::string language(LEVEL_LANGUAGES[lang]);
            const auto& answers = level.answers.at(language);
            std::vector<std::string> words;
            Level content;
            for (const SourceAnswer& answer : answers) {
                words.push_back(answer.board);
                content.words.push_back({answer.word, answer.openedIndexes});
            }
            // The doubled language index keeps the two random streams of a grid apart from those
            // of its neighbours: language 0 takes 0 and 1, language 1 takes 2 and 3.
            Random shared(MixSeed(seed, static_cast<uint64_t>(set.set), l, lang * 2));
            Random order(MixSeed(seed, static_cast<uint64_t>(set.set), l, lang * 2 + 1));
            LayoutResult result = MakeLayout(words, request, shared, order);
            if (!result.grid) {
                std::string bad;
                for (const std::string& word : result.badWords)
                    bad += (bad.empty() ? "" : ", ") + word;
                problems.push_back(Where(set.file, set.set, levelNumber, language) +
                                   "the answers cannot be laid out within 10 × 14 (" + result.reason + ")" +
                                   (bad.empty() ? "" : "; the random tries could not place " + bad));
                // Going on to the next language lets one run list all layouts that fail; the
                // caller drops the incomplete archive because the problem list grew.
                continue;
            }
            // The grid is laid out from the board forms, while the asset also carries the answers
            // as words with their opened positions, so these are attached afterwards.
            result.grid->level = std::move(content);
            zip.Add(LevelAssetName(set.set, levelNumber, language), WriteGridAsset(*result.grid), true);
        }
        zip.Add(LevelPictureName(set.set, levelNumber), ReadBytes(level.picture), false);
    }
}

}  // namespace

int RunBuildCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const ParsedArgs parsed = ParseArgs(args, {"--seed", "--tries", "--layouts", "--sets"}, {"--complete"});
    if (parsed.positional.size() != 2)
        throw UsageError("needs the sources folder and the output folder");
    const fs::path sources = parsed.positional[0];
    const fs::path output = parsed.positional[1];
    const uint64_t seed = static_cast<uint64_t>(parsed.Number("--seed", 0));
    LayoutRequest request;
    // With the defaults up to 8 × 200 = 1600 random tries go into a grid before the complete
    // search is considered.
    request.tries = static_cast<int32_t>(parsed.Number("--tries", 200, 1));
    request.layouts = static_cast<int32_t>(parsed.Number("--layouts", 8, 1));
    request.search = LayoutSearchUse::Fallback;
    const SetRange range = parsed.Sets();

    std::vector<std::string> problems;
    std::vector<std::pair<int, std::string>> archives;
    int found = 0;
    for (const auto& [number, file] : FindSetFiles(sources)) {
        if (number < range.first || number > range.last)
            continue;
        ++found;
        // Comparing against this count judges each set on its own: a refusal in set 1 does not
        // keep set 2 from being laid out and having its problems listed.
        const size_t before = problems.size();
        std::optional<SourceSet> set = ReadSourceSet(file, number, problems);
        if (set && parsed.Has("--complete") && set->levels.size() != static_cast<size_t>(LEVELS_PER_SET))
            problems.push_back(Where(file, number) + "a shipped set has 12 levels, this one " +
                               std::to_string(set->levels.size()));
        if (!set || problems.size() != before)
            continue;  // lay out only what was read cleanly
        ZipWriter zip;
        LayOutSet(*set, seed, request, zip, problems);
        if (problems.size() == before)
            archives.emplace_back(number, zip.Finish());
    }
    // Sets are counted before they are read, so a file that exists but is refused does not bring
    // up this message too.
    if (found == 0)
        problems.push_back(sources.string() + ": no set files (setN.json) in the range asked for");
    for (const std::string& problem : problems)
        err << problem << "\n";
    if (!problems.empty()) {
        err << "crossword-levelpack build: " << problems.size() << " problem(s); no archive written\n";
        return 1;
    }
    fs::create_directories(output);
    for (const auto& [number, bytes] : archives) {
        WriteFileAtomically(output / LevelArchiveFileName(number), bytes);
        out << (output / LevelArchiveFileName(number)).string() << "\n";
    }
    return 0;
}
