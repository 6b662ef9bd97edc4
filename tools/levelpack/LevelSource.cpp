/*
 * Reads a set's JSON file into a SourceSet and refuses what could not become a sound level.
 * ReadSourceSet checks the frame of the file and hands each level to ReadLevel, which checks the
 * picture, then passes the answers of each language through ReadAnswer and the accepted ones
 * through CheckDrawable. Problems are appended to one list with their place in front, and reading
 * goes on where it can, so that an author sees many mistakes in one run. A returned set may
 * therefore still have problems; callers must also look at whether the list grew.
 */
#include "LevelSource.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "crossword/LevelArchiveLayout.h"
#include "crossword/Letters.h"
#include "rules/Alphabet.h"
#include "UndrawableWords.h"

using nlohmann::json;
namespace fs = std::filesystem;

// A negative level or an empty language leaves that part out. Set 3, level 0, language de gives
// the file path followed by ": set 3, level 0, de: ".
std::string Where(const fs::path& file, int set, int level, const std::string& language) {
    std::string where = file.string() + ": set " + std::to_string(set);
    if (level >= 0)
        where += ", level " + std::to_string(level);
    if (!language.empty())
        where += ", " + language;
    return where + ": ";
}

// Maps set numbers to files in ascending order, which is also the order in which the build handles
// them. Leading zeros are not matched, so set7.json is taken and set07.json passed over, and no
// two names in a folder share a number. Six digits at most always fit an int. A folder that cannot
// be opened gives an empty map, since the error code keeps the iterator's constructor from
// throwing.
std::map<int, fs::path> FindSetFiles(const fs::path& folder) {
    std::map<int, fs::path> files;
    static const std::regex name("set(0|[1-9][0-9]{0,5})\\.json");
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (entry.is_regular_file() && std::regex_match(file, match, name))
            files[std::stoi(match[1].str())] = entry.path();
    }
    return files;
}

namespace {

// The return value tells a file that cannot be opened from one that is merely empty.
bool ReadFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return true;
}

// Counts code points, not bytes, so that the result can be compared with a number of letters.
int CountWithoutSpaces(std::string_view text) {
    int count = 0;
    for (char32_t c : Utf8ToCodePoints(text))
        count += c != U' ';
    return count;
}

// Checks one answer; on success fills `answer` and returns true.
bool ReadAnswer(const json& entry, const std::string& language, const std::string& where,
                std::vector<std::string>& problems, SourceAnswer& answer) {
    // An answer is either plain text or an object such as {"word": "CAT", "openedIndexes": [0]};
    // from here on `text` points to the word in both cases.
    const json* text = &entry;
    if (entry.is_object()) {
        auto it = entry.find("word");
        if (it == entry.end()) {
            problems.push_back(where + "an answer object has no \"word\"");
            return false;
        }
        text = &*it;
    }
    if (!text->is_string()) {
        problems.push_back(where + "an answer is neither text nor an object with \"word\"");
        return false;
    }
    answer.written = text->get<std::string>();
    const std::string quoted = "\"" + answer.written + "\"";
    const std::string w = ComposedForm(answer.written);  // "Е" + combining diaeresis is "Ё"
    // The test for an empty string must stay first, because front() and back() are undefined on
    // one.
    if (w.empty() || w.front() == ' ' || w.back() == ' ' || w.find("  ") != std::string::npos) {
        problems.push_back(where + "answer " + quoted + " must be letters with single spaces between its parts");
        return false;
    }
    // The forms serve different ends: `word` goes into the level and is the key for exceptions,
    // `board` is what gets laid out and compared for repeats, and the letters are what positions
    // and limits count.
    answer.word = UpperCase(w);
    answer.board = BoardFormOfAnswer(w);
    const std::vector<std::string> letters = LettersOfAnswer(w);
    // The checks from here on note a failure and carry on, so several faults of one answer are
    // reported together.
    bool ok = true;
    // Capitals can be longer than what was written: Straße has 6 letters, STRASSE 7. Opened
    // positions counted on the written word would then point at the wrong letters.
    if (CountWithoutSpaces(w) != static_cast<int>(letters.size())) {
        problems.push_back(where + "answer " + quoted + " upper-cases to \"" + answer.word + "\", " +
                           std::to_string(CountWithoutSpaces(w)) + " letters become " +
                           std::to_string(letters.size()) + "; write it in capitals as crosswords do (SS for ß)");
        ok = false;
    }
    std::string outside;
    // Each foreign letter is listed once, however often the answer has it.
    for (const std::string& letter : letters)
        if (!IsLetterOfAlphabet(letter, language) && outside.find(letter) == std::string::npos)
            outside += (outside.empty() ? "" : " ") + letter;
    if (!outside.empty()) {
        problems.push_back(where + "answer " + quoted + " has letters outside the " + language + " alphabet: " + outside);
        ok = false;
    }
    if (static_cast<int>(letters.size()) > ANSWER_LETTERS_MAX) {
        problems.push_back(where + "answer " + quoted + " has " + std::to_string(letters.size()) +
                           " letters, more than " + std::to_string(ANSWER_LETTERS_MAX));
        ok = false;
    }
    // A missing or null value leaves the optional unset, while an empty array sets it to an empty
    // list.
    if (entry.is_object() && entry.contains("openedIndexes") && !entry["openedIndexes"].is_null()) {
        const json& opened = entry["openedIndexes"];
        answer.openedIndexes.emplace();
        std::set<int32_t> seen;
        // A value that is not an array is wrapped in one, so that the loop runs once and refuses
        // it with the same message.
        for (const json& index : opened.is_array() ? opened : json::array({opened})) {
            const bool whole = index.is_number_integer();
            // Read as a wide integer so that a huge number fails the range test before it is
            // narrowed. In a word of 5 letters [0, 4] passes, [5] is out of range and [0, 2, 2]
            // fails at the second 2, where the insertion into `seen` finds it taken.
            const long long k = whole ? index.get<long long>() : -1;
            if (!opened.is_array() || !whole || k < 0 || k >= static_cast<long long>(letters.size()) ||
                !seen.insert(static_cast<int32_t>(k)).second) {
                problems.push_back(where + "answer " + quoted + " has openedIndexes " + opened.dump() +
                                   ", which must be distinct letter positions 0 to " +
                                   std::to_string(static_cast<long long>(letters.size()) - 1));
                ok = false;
                break;
            }
            answer.openedIndexes->push_back(static_cast<int32_t>(k));
        }
    }
    return ok;
}

// `undrawableExceptions`: per language, answers made of a colour, weather or
// time word and why the picture shows exactly that. Keys are upper-cased.
std::map<std::string, std::map<std::string, std::string>> ReadUndrawableReasons(const json& level,
                                                                              const std::string& where,
                                                                              std::vector<std::string>& problems) {
    std::map<std::string, std::map<std::string, std::string>> reasons;
    auto found = level.find("undrawableExceptions");
    if (found == level.end())
        return reasons;
    if (!found->is_object()) {
        problems.push_back(where + "\"undrawableExceptions\" must map languages to answers and reasons");
        return reasons;
    }
    for (const auto& [language, entries] : found->items()) {
        if (!entries.is_object()) {
            problems.push_back(where + "\"undrawableExceptions\" of " + language + " must map answers to reasons");
            continue;
        }
        for (const auto& [answer, reason] : entries.items()) {
            // The key is composed and upper-cased just as ReadAnswer makes `word`; CheckDrawable
            // compares the two directly, so both must change together.
            if (!reason.is_string() || reason.get<std::string>().empty())
                problems.push_back(where + "\"undrawableExceptions\" of " + language + " gives no reason for \"" +
                                   answer + "\"");
            else
                reasons[language][UpperCase(ComposedForm(answer))] = reason.get<std::string>();
        }
    }
    return reasons;
}

// Refuses an answer with a colour, weather or time word unless the level gives
// a reason, and a reason for an answer the level does not have (it would
// silently cover the next word put there).
void CheckDrawable(const std::vector<SourceAnswer>& words,
                   const std::map<std::string, std::map<std::string, std::string>>& reasons,
                   const std::string& language, const std::string& at, std::vector<std::string>& problems) {
    // Gives the reference below something to refer to when the language has no exceptions, without
    // copying a map.
    static const std::map<std::string, std::string> none;
    auto own = reasons.find(language);
    const std::map<std::string, std::string>& given = own == reasons.end() ? none : own->second;
    std::set<std::string> answered;
    for (const SourceAnswer& answer : words) {
        answered.insert(answer.word);
        std::optional<std::string> kind;
        // Each part of an answer with spaces is looked up by itself and the first hit decides, but
        // the exception must name the whole answer.
        std::istringstream parts(answer.word);
        for (std::string part; !kind && parts >> part;)
            kind = UndrawableKind(part, language);
        if (kind && !given.count(answer.word))
            problems.push_back(at + "answer \"" + answer.written + "\" is " + *kind +
                               ", which no picture shows as one thing; replace it, or say in "
                               "\"undrawableExceptions\" why this picture shows exactly that");
    }
    for (const auto& [answer, reason] : given)
        if (!answered.count(answer))
            problems.push_back(at + "\"undrawableExceptions\" names \"" + answer + "\", which is not an answer here");
}

void ReadLevel(const json& level, const fs::path& file, int set, int index, SourceSet& out,
               std::vector<std::string>& problems) {
    SourceLevel source;
    const std::string where = Where(file, set, index);
    if (!level.is_object()) {
        problems.push_back(where + "a level must be an object");
        return;
    }
    auto picture = level.find("picture");
    if (picture == level.end() || !picture->is_string() || picture->get<std::string>().empty()) {
        problems.push_back(where + "the level has no picture");
    } else {
        // The picture's path is taken relative to the folder of the set file, not to the working
        // directory.
        source.picture = file.parent_path() / picture->get<std::string>();
        std::string bytes;
        // Only the three bytes that a JPEG file starts with are compared; the image itself is not
        // decoded.
        if (!ReadFile(source.picture, bytes))
            problems.push_back(where + "picture " + source.picture.string() + " cannot be read");
        else if (bytes.size() < 3 || bytes.compare(0, 3, "\xFF\xD8\xFF") != 0)
            problems.push_back(where + "picture " + source.picture.string() + " is not a JPEG file");
    }
    auto answers = level.find("answers");
    if (answers == level.end() || !answers->is_object()) {
        problems.push_back(where + "the level has no answers");
        // The level is kept although it is refused, so it still counts in the number of levels
        // that --complete compares.
        out.levels.push_back(std::move(source));
        return;
    }
    // Needs a pass of its own: the loop further down looks up only the known languages and would
    // skip a misspelt one without a word.
    for (const auto& [language, list] : answers->items())
        if (!IsKnownLanguage(language))
            problems.push_back(where + "answers for unknown language \"" + language + "\"");
    const std::map<std::string, std::map<std::string, std::string>> reasons =
        ReadUndrawableReasons(level, where, problems);
    for (std::string_view code : LEVEL_LANGUAGES) {
        const std::string language(code);
        const std::string at = Where(file, set, index, language);
        auto list = answers->find(language);
        if (list == answers->end() || !list->is_array()) {
            problems.push_back(at + "no answers");
            continue;
        }
        // Creates the language's list even if no answer is accepted. LayOutSet fetches it with
        // at(), which throws for a missing key; a language skipped above has added a problem, so
        // such a set is not laid out.
        std::vector<SourceAnswer>& words = source.answers[language];
        for (const json& entry : *list) {
            SourceAnswer answer;
            if (ReadAnswer(entry, language, at, problems, answer))
                words.push_back(std::move(answer));
        }
        // Tests the list as written, not the accepted answers, so a refused answer does not cause
        // this second message.
        if (list->size() < 2)
            problems.push_back(at + "a level needs at least two answers to make a crossword");
        // Repeats are found by the board form, so answers written differently still clash if they
        // would be the same word in the grid.
        std::set<std::string> seen;
        for (const SourceAnswer& answer : words)
            if (!seen.insert(answer.board).second)
                problems.push_back(at + "answer \"" + answer.written + "\" is repeated");
        CheckDrawable(words, reasons, language, at, problems);
    }
    out.levels.push_back(std::move(source));
}

}  // namespace

// Returns nothing when the file cannot be read, is not valid JSON or lacks a usable list of
// levels; lesser faults only add to `problems` and the set is still returned.
std::optional<SourceSet> ReadSourceSet(const fs::path& file, int setNumber, std::vector<std::string>& problems) {
    const std::string where = Where(file, setNumber);
    std::string bytes;
    if (!ReadFile(file, bytes)) {
        problems.push_back(where + "cannot be read");
        return std::nullopt;
    }
    json root;
    try {
        root = json::parse(bytes);
    } catch (const json::exception& e) {
        problems.push_back(where + "not valid JSON: " + e.what());
        return std::nullopt;
    }
    if (!root.is_object()) {
        problems.push_back(where + "the file must hold one object");
        return std::nullopt;
    }
    SourceSet set;
    set.set = setNumber;
    set.file = file;
    // contains() has to come first, as operator[] on this non-const object would insert a missing
    // key. A wrong number does not end the reading, so the problems of the levels are listed as
    // well.
    if (!root.contains("set") || !root["set"].is_number_integer() || root["set"].get<long long>() != setNumber)
        problems.push_back(where + "\"set\" must be " + std::to_string(setNumber) + ", the number in the file name");
    auto levels = root.find("levels");
    if (levels == root.end() || !levels->is_array() || levels->empty() ||
        levels->size() > static_cast<size_t>(LEVELS_PER_SET)) {
        problems.push_back(where + "\"levels\" must list 1 to " + std::to_string(LEVELS_PER_SET) + " levels");
        return std::nullopt;
    }
    // The position in the list is the level's number, starting at 0, and it is this number that
    // the messages show.
    for (size_t i = 0; i < levels->size(); ++i)
        ReadLevel((*levels)[i], file, setNumber, static_cast<int>(i), set, problems);
    return set;
}
