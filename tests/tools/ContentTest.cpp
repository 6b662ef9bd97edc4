// The content check: the shipped level sources, their pictures, the interface
// texts and the game data, read straight from content/. It fails on what a
// player would meet as a fault: an answer the board cannot offer, a misspelt or
// repeated word, a missing picture, a blank label.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "crossword/Letters.h"
#include "rules/Alphabet.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path CONTENT = fs::path(CROSSWORD_SOURCE_DIR) / "content";
const char* const LANGUAGES[] = {"en", "ru", "de", "es", "ua"};
const std::map<std::string, std::string> DICTIONARIES = {
    {"en", "en_US"}, {"ru", "ru_RU"}, {"de", "de_DE"}, {"es", "es_ES"}, {"ua", "uk_UA"}};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

json ReadJson(const fs::path& path) { return json::parse(ReadText(path), nullptr, false); }

std::string Lower(const std::string& text) {
    std::string out;
    icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

// "ЗЕМЛЯ" -> "Земля": the form a dictionary accepts for nouns and for words at
// the start of a sentence alike (German nouns are listed capitalised).
std::string Capitalised(const std::string& word) {
    std::vector<std::string> letters = SplitLetters(Lower(word));
    if (letters.empty())
        return word;
    letters[0] = UpperCase(letters[0]);
    std::string out;
    for (const std::string& letter : letters)
        out += letter;
    return out;
}

// Spellings of one word part the dictionary may know it by. The game writes
// German ß as SS and Spanish words without their written accent (the Spanish
// alphabet of the letter pool has no accented letters), so those forms count.
std::vector<std::string> DictionaryForms(const std::string& part, const std::string& language) {
    const std::string word = Capitalised(part);
    std::vector<std::string> forms{word};
    if (language == "de") {
        for (size_t at = word.find("ss"); at != std::string::npos; at = word.find("ss", at + 1))
            forms.push_back(word.substr(0, at) + "ß" + word.substr(at + 2));
        if (word.find("ss") != std::string::npos)
            forms.push_back(std::regex_replace(word, std::regex("ss"), "ß"));
    }
    if (language == "es") {
        static const std::map<std::string, std::string> accented = {
            {"a", "á"}, {"e", "é"}, {"i", "í"}, {"o", "ó"}, {"u", "ú"}, {"A", "Á"}, {"E", "É"}, {"I", "Í"}, {"O", "Ó"},
            {"U", "Ú"}};
        const std::vector<std::string> letters = SplitLetters(word);
        for (size_t i = 0; i < letters.size(); ++i) {
            auto it = accented.find(letters[i]);
            if (it == accented.end())
                continue;
            std::string form;
            for (size_t j = 0; j < letters.size(); ++j)
                form += j == i ? it->second : letters[j];
            forms.push_back(form);
        }
    }
    return forms;
}

// The words hunspell does not know, out of `words`; nothing is known when
// hunspell cannot run, so every word comes back then.
std::set<std::string> UnknownWords(const std::set<std::string>& words, const std::string& language) {
    std::random_device device;  // tests run side by side; each call has files of its own
    const fs::path scratch =
        fs::temp_directory_path() / ("content-test-" + language + "-" + std::to_string(device()) + std::to_string(device()));
    {
        std::ofstream out(scratch.string() + ".in", std::ios::binary);
        for (const std::string& word : words)
            out << word << "\n";
    }
    const std::string command = "hunspell -i UTF-8 -d " + DICTIONARIES.at(language) + " -l < '" + scratch.string() +
                                ".in' > '" + scratch.string() + ".out' 2>/dev/null";
    const int status = std::system(command.c_str());
    std::set<std::string> unknown;
    if (status != 0)
        return words;
    std::istringstream lines(ReadText(scratch.string() + ".out"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            unknown.insert(line);
    fs::remove(scratch.string() + ".in");
    fs::remove(scratch.string() + ".out");
    return unknown;
}

bool HunspellReady() {
    return std::system("hunspell -D < /dev/null > /dev/null 2>&1") == 0;
}

struct SourceFile {
    fs::path path;
    json doc;
};

std::vector<SourceFile> ShippedSources() {
    std::vector<SourceFile> sources;
    std::map<int, fs::path> files;
    static const std::regex name("set(0|[1-9][0-9]*)\\.json");
    for (const auto& entry : fs::directory_iterator(CONTENT / "levels")) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, name))
            files[std::stoi(match[1].str())] = entry.path();
    }
    for (const auto& [set, path] : files)
        sources.push_back({path, ReadJson(path)});
    return sources;
}

std::string WordOf(const json& answer) {
    const json& word = answer.is_object() ? answer.value("word", json()) : answer;
    return word.is_string() ? word.get<std::string>() : std::string();
}

}  // namespace

// Every set holds 12 levels; every level has a picture and, in every language,
// three to six answers of three to nine letters from the language's alphabet,
// none twice in the set.
TEST(ContentTest, ShippedSetsKeepTheAnswerRules) {
    const std::vector<SourceFile> sources = ShippedSources();
    ASSERT_FALSE(sources.empty()) << "no sets in " << (CONTENT / "levels");
    for (const SourceFile& source : sources) {
        const std::string file = source.path.filename().string();
        ASSERT_TRUE(source.doc.is_object() && source.doc.contains("levels")) << file << " is not a level source";
        const json& levels = source.doc["levels"];
        EXPECT_EQ(levels.size(), 12u) << file;
        std::map<std::string, std::map<std::string, size_t>> seenInSet;  // language -> word -> level
        for (size_t l = 0; l < levels.size(); ++l) {
            const json& level = levels[l];
            const std::string where = file + " level " + std::to_string(l);
            const fs::path picture = source.path.parent_path() / level.value("picture", std::string());
            ASSERT_TRUE(fs::is_regular_file(picture)) << where << ": no picture " << picture;
            const std::string bytes = ReadText(picture);
            EXPECT_TRUE(bytes.size() > 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) << where << ": not a JPEG";
            EXPECT_LE(bytes.size(), 100u * 1024) << where << ": picture over 100 KB";
            const size_t emoji = level.contains("recipe") ? level["recipe"].value("emoji", json::array()).size() : 0;
            EXPECT_TRUE(emoji >= 2 && emoji <= 6) << where << ": the recipe has " << emoji << " emoji";

            for (const char* language : LANGUAGES) {
                const json answers = level["answers"].value(language, json::array());
                EXPECT_TRUE(answers.size() >= 3 && answers.size() <= 6)
                    << where << ", " << language << ": " << answers.size() << " answers";
                for (const json& answer : answers) {
                    const std::string word = WordOf(answer);
                    const std::vector<std::string> letters = LettersOfAnswer(word);
                    EXPECT_TRUE(letters.size() >= 3 && letters.size() <= 9)
                        << where << ", " << language << ": \"" << word << "\" has " << letters.size() << " letters";
                    for (const std::string& letter : letters)
                        EXPECT_TRUE(IsLetterOfAlphabet(letter, language))
                            << where << ", " << language << ": \"" << word << "\" has " << letter;
                    const std::string board = BoardFormOfAnswer(word);
                    auto [it, fresh] = seenInSet[language].emplace(board, l);
                    EXPECT_TRUE(fresh) << where << ", " << language << ": \"" << word << "\" already in level "
                                       << it->second;
                }
            }
        }
    }
}

// Each word of every answer is in the language's hunspell dictionary, or listed
// under the level's dictionaryExceptions with a reason.
TEST(ContentTest, ShippedAnswersAreSpelledRight) {
    if (!HunspellReady())
        GTEST_SKIP() << "hunspell is not installed (scripts/bootstrap installs it)";
    for (const char* language : LANGUAGES) {
        std::map<std::string, std::string> partsFrom;  // part -> "set0.json level 3: ICE CREAM"
        std::map<std::string, std::vector<std::string>> formsOf;
        std::set<std::string> forms;
        for (const SourceFile& source : ShippedSources()) {
            const json& levels = source.doc["levels"];
            for (size_t l = 0; l < levels.size(); ++l) {
                const json exceptions = levels[l].value("dictionaryExceptions", json::object()).value(language, json::object());
                for (const auto& [word, reason] : exceptions.items())
                    EXPECT_TRUE(reason.is_string() && !reason.get<std::string>().empty())
                        << source.path.filename() << " level " << l << ", " << language << ": \"" << word
                        << "\" is excepted without a reason";
                for (const json& answer : levels[l]["answers"].value(language, json::array())) {
                    const std::string word = WordOf(answer);
                    if (exceptions.contains(word))
                        continue;
                    std::istringstream parts(word);
                    for (std::string part; parts >> part;) {
                        partsFrom[part] = source.path.filename().string() + " level " + std::to_string(l) + ": " + word;
                        formsOf[part] = DictionaryForms(part, language);
                        forms.insert(formsOf[part].begin(), formsOf[part].end());
                    }
                }
            }
        }
        const std::set<std::string> unknown = UnknownWords(forms, language);
        for (const auto& [part, from] : partsFrom) {
            bool known = false;
            for (const std::string& form : formsOf[part])
                known = known || !unknown.count(form);
            EXPECT_TRUE(known) << language << ": \"" << part << "\" is not in the " << DICTIONARIES.at(language)
                               << " dictionary (" << from << ")";
        }
    }
}

// The forms tried for a word part: a plain word, German SS for ß, Spanish
// without its accent; a word that is wrong in every form stays unknown.
TEST(ContentTest, DictionaryFormsFollowHowTheGameWritesWords) {
    if (!HunspellReady())
        GTEST_SKIP() << "hunspell is not installed (scripts/bootstrap installs it)";
    struct Case {
        const char* language;
        const char* part;
        bool known;
    } cases[] = {
        {"de", "STRASSE", true}, {"de", "FUSSBALL", true}, {"de", "KUH", true},  {"es", "RATON", true},
        {"es", "ARBOL", true},   {"ru", "ЁЛКА", true},     {"ua", "ЇЖАК", true}, {"en", "COWW", false},
        {"de", "KUHH", false},   {"es", "RATTON", false},  {"ua", "КОРОВЯ", false},
    };
    std::map<std::string, std::set<std::string>> formsByLanguage;
    for (const Case& c : cases)
        for (const std::string& form : DictionaryForms(c.part, c.language))
            formsByLanguage[c.language].insert(form);
    std::map<std::string, std::set<std::string>> unknownByLanguage;
    for (const auto& [language, forms] : formsByLanguage)
        unknownByLanguage[language] = UnknownWords(forms, language);
    for (const Case& c : cases) {
        const std::vector<std::string> forms = DictionaryForms(c.part, c.language);
        const std::set<std::string>& unknown = unknownByLanguage[c.language];
        bool known = false;
        for (const std::string& form : forms)
            known = known || !unknown.count(form);
        EXPECT_EQ(known, c.known) << c.language << " " << c.part;
    }
}

// Every key of any language is present with a text in all five, each file in
// the saved form of the dictionary, and the keys the code asks for are there.
TEST(ContentTest, InterfaceTextsAreCompleteInEveryLanguage) {
    std::map<std::string, std::map<std::string, std::string>> texts;  // language -> key -> text
    for (const char* language : LANGUAGES) {
        const json doc = ReadJson(CONTENT / "localization" / (std::string(language) + ".json"));
        ASSERT_TRUE(doc.is_object() && doc.contains("items")) << language << ".json has no \"items\"";
        const json& keys = doc["items"]["keys"];
        const json& values = doc["items"]["values"];
        ASSERT_TRUE(keys.is_array() && values.is_array() && keys.size() == values.size())
            << language << ".json: keys and values are not two lists of one length";
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string key = keys[i].get<std::string>();
            EXPECT_FALSE(texts[language].count(key)) << language << ".json lists \"" << key << "\" twice";
            texts[language][key] = values[i].get<std::string>();
        }
    }
    std::set<std::string> allKeys = {"levelComplect",   "tutorialStep1_1", "tutorialStep1_2",
                                     "tutorialStep1_3", "tutorialStep3_1", "tutorialStep3_2"};
    // Keys the screens name as literals: passed to the localisation calls, as
    // the key argument of a text label, or right after a button's caption.
    static const std::regex uses[] = {
        std::regex("(?:GetLocalizedValue|UpdateText|LocalizedText|ShowKey)\\s*\\(\\s*(?:[A-Za-z_][A-Za-z0-9_.>-]*\\s*,\\s*)?"
                   "\"([a-z][A-Za-z0-9_]*)\""),
        std::regex("LookBuild::Text\\s*\\(\\s*[^,;]+,\\s*\"[^\"]*\",\\s*\"[^\"]*\",\\s*[^,;]+,\\s*[^,;]+,\\s*\"([a-z][A-Za-z0-9_]*)\""),
        std::regex("\"[A-Z][^\"\\n]*\",\\s*\"([a-z][A-Za-z0-9_]*)\""),
    };
    for (const char* folder : {"src/screens", "src/ui", "src/app"}) {
        const fs::path root = fs::path(CROSSWORD_SOURCE_DIR) / folder;
        if (!fs::is_directory(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || (entry.path().extension() != ".cpp" && entry.path().extension() != ".h"))
                continue;
            const std::string code = ReadText(entry.path());
            for (const std::regex& use : uses)
                for (std::sregex_iterator it(code.begin(), code.end(), use), end; it != end; ++it)
                    allKeys.insert((*it)[1].str());
        }
    }
    for (const auto& [language, table] : texts)
        for (const auto& [key, text] : table)
            allKeys.insert(key);
    for (const std::string& key : allKeys)
        for (const char* language : LANGUAGES) {
            auto it = texts[language].find(key);
            EXPECT_TRUE(it != texts[language].end() && !it->second.empty())
                << "\"" << key << "\" is missing or empty in " << language << ".json";
        }
    // The set number is appended directly, so the caption carries its own space.
    for (const char* language : LANGUAGES) {
        const std::string caption = texts[language]["levelComplect"];
        EXPECT_TRUE(!caption.empty() && caption.back() == ' ') << language << ": \"" << caption << "\"";
    }
}

TEST(ContentTest, GameDataHoldsTheShippedConfiguration) {
    const json data = ReadJson(CONTENT / "gamedata.json");
    ASSERT_TRUE(data.is_object()) << "gamedata.json is not a JSON object";
    EXPECT_EQ(data.value("complectsCount", -1), 15);
    EXPECT_EQ(data.value("dailyRewardEnabled", false), true);
    const json rewards = data.value("dailyRewards", json::array());
    ASSERT_FALSE(rewards.empty());
    for (size_t i = 0; i < rewards.size(); ++i) {
        EXPECT_GT(rewards[i].get<int>(), 0) << "day " << i + 1;
        if (i > 0) {
            EXPECT_GE(rewards[i].get<int>(), rewards[i - 1].get<int>()) << "the gift shrinks on day " << i + 1;
        }
    }
}
