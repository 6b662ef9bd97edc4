// crossword-save: look into, write and check the game's save files.

#include "core/SaveFile.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Printed to stdout for --help and to stderr by Usage. It also documents the JSON form, so a
// change to the fields that dump and write handle has to be repeated here.
const char* kHelp = R"(usage: crossword-save COMMAND ...

  dump FILE         print the record of a save file as JSON
  write JSON FILE   write a save file from a JSON record (durably: the old
                    file is replaced only by a complete new one)
  check FILE        exit 0 when FILE reads as a UserData graph, else exit 1
                    and print one line with the reason
  --help            this text

Save files are MS-NRBF object graphs rooted in UserData, as the class
library's binary formatter writes them; the record classes are written in
the library "CrosswordGame, Version=1.0.0.0, Culture=neutral,
PublicKeyToken=null" and read from any library name.

JSON form: one object with every field of UserData in declaration order:
  scores, money (numbers), avoidRate, avoidAudio, avoidAd,
  avoidDefaultLanguage (booleans), complectsData, remoteContent,
  tutorial1Passed, tutorial2Passed, tutorial3Passed (booleans),
  currComplect, currLevelOfComplect, currentWord (numbers).
complectsData maps the decimal set number to {"levelsData", "opened"};
levelsData maps the level index to {"wordsStatus", "openedLetters",
"hidedLetters", "opened"}; wordsStatus and hidedLetters map the word index to
a boolean, openedLetters maps it to an array of booleans (one per letter).
Maps are objects keyed in file order; remoteContent is an array in file
order; a missing object is null. Example:
  {"scores": 0, "money": 150, "avoidRate": false, "avoidAudio": false,
   "avoidAd": false, "avoidDefaultLanguage": false,
   "complectsData": {"0": {"levelsData": {"0": {"wordsStatus": {"0": false},
     "openedLetters": {"0": [false, false, false]},
     "hidedLetters": {"0": false}, "opened": true}}, "opened": true}},
   "remoteContent": [], "tutorial1Passed": false, "tutorial2Passed": false,
   "tutorial3Passed": false, "currComplect": 0, "currLevelOfComplect": 0,
   "currentWord": 0}
JSON holds values only: `write` fills maps and lists in order as the game
fills a fresh record, so modification counts and capacities of the original
file are not carried over.
)";

// Status 2 sets a wrong command line apart from status 1, which means a failed check or an error.
int Usage() {
    std::cerr << kHelp;
    return 2;
}

// Binary mode keeps the bytes unchanged, which matters because dump passes them straight to the
// decoder. An empty file gives an empty string: inserting nothing only sets failbit on s, which
// doesn't throw by default.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Each command is matched together with its exact argument count. argc includes the program name,
// so dump FILE needs 3 and write JSON FILE needs 4.
int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "--help" || command == "-h") {
            std::cout << kHelp;
            return 0;
        }
        if (command == "dump" && argc == 3) {
            std::string bytes = ReadText(argv[2]);
            std::optional<UserData> user = SaveFile::Decode(bytes);
            // Decode may succeed without a record, in which case the output is the JSON literal
            // null and the status is still 0.
            std::cout << (user ? SaveFile::ToJson(*user).dump(2) : std::string("null")) << "\n";
            return 0;
        }
        if (command == "write" && argc == 4) {
            // ordered_json keeps keys in file order, while plain nlohmann::json would sort them as
            // text and put "10" before "2". Map order is part of the JSON form.
            auto json = nlohmann::ordered_json::parse(ReadText(argv[2]));
            // Parsing and FromJson both finish before Write is called, so malformed input throws
            // while the target file is still untouched.
            SaveFile::Write(argv[3], SaveFile::FromJson(json));
            return 0;
        }
        if (command == "check" && argc == 3) {
            // Check returns a reason only when the file is rejected; an empty result is a pass.
            // The reason goes to stdout as the command's result, unlike exceptions, which go to
            // stderr.
            if (auto reason = SaveFile::Check(argv[2])) {
                std::cout << *reason << "\n";
                return 1;
            }
            return 0;
        }
        // Reached with no command, an unknown one, or a known one with the wrong number of
        // arguments.
        return Usage();
    } catch (const std::exception& e) {
        std::cerr << "crossword-save: " << e.what() << "\n";
        return 1;
    }
}
