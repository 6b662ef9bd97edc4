/*
 * Builds the records that the save-file tests encode, write and compare, and moves raw bytes to
 * and from disk for them. The builders stack up: flag lists go into a level, a level into a set, a
 * set into the starting record, and each case begins with that record and alters it. A case holds
 * a function instead of a finished record, so every call of build gives a fresh one to change. The
 * order of Add, Remove and Set calls is part of a case, because it decides slots and change counts
 * even where the final keys and values agree.
 */
#pragma once
// Records shared by the save-file tests, built with the same operations as the
// C# peer builds them (tests/core/mono/SavePeer.cs), so both sides hold the
// same graph down to versions, capacities and slot order.

#include "core/SaveFile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace SaveTest {

// Binary mode keeps the bytes untouched by newline translation. A file that cannot be opened gives
// an empty string, the same as an empty file.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes can be read back
    // as soon as the function returns. Earlier content is replaced.
    std::ofstream(p, std::ios::binary) << bytes;
}

// Adds one by one instead of using BoolList::Filled, which gives another history: five adds leave
// capacity 8 and version 5, while Filled(5) has capacity 5 and version 0.
inline BoolList Flags(int n) {
    BoolList list;
    for (int i = 0; i < n; ++i)
        list.Add(false);
    return list;
}

// Each entry of letters is the length of one word, and its index is the word's key in all three
// dictionaries. {5, 4, 6} makes words 0, 1 and 2 with 5, 4 and 6 unopened letters.
inline LevelData NewLevel(const std::vector<int>& letters) {
    LevelData level;
    level.opened = true;
    // The dictionaries are optional: emplace makes them present but empty, which the record keeps
    // apart from null and which the Add calls below rely on.
    level.wordsStatus.emplace();
    level.openedLetters.emplace();
    level.hidedLetters.emplace();
    for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
        level.wordsStatus->Add(i, false);
        level.openedLetters->Add(i, Flags(letters[static_cast<size_t>(i)]));
        level.hidedLetters->Add(i, false);
    }
    return level;
}

inline ComplectData OpenSet() {
    ComplectData set;
    set.opened = true;
    set.levelsData.emplace();
    return set;
}

inline UserData NewRecord() {
    UserData user;
    user.money = 150;
    user.complectsData.emplace();
    user.remoteContent.emplace();
    ComplectData set0 = OpenSet();
    set0.levelsData->Add(0, NewLevel({5, 4, 6}));
    user.complectsData->Add(0, set0);
    return user;
}

// Set 0 and level 0 must both exist and not be null, as nothing is checked on the way. The result
// refers into the record, so changes through it change u.
inline LevelData& Level0(UserData& u) {
    return **(*u.complectsData->At(0)).levelsData->Find(0);
}

struct Case {
    std::string name;
    std::function<UserData()> build;
};

// Test names and failure messages show a case by its name.
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Tests pick the "many" case by its index, 1, so a new case belongs after it.
inline std::vector<Case> Cases() {
    return {
        {"new", [] { return NewRecord(); }},
        {"many", [] {
             UserData u = NewRecord();
             u.scores = 1234;
             u.money = 2890;
             u.avoidAudio = true;
             u.tutorial1Passed = true;
             u.tutorial2Passed = true;
             u.currComplect = 2;
             u.currLevelOfComplect = 5;
             u.currentWord = 3;
             for (int c = 1; c < 4; ++c) {
                 ComplectData set = OpenSet();
                 set.opened = c != 3;
                 // The step is the loop's c, so the three sets differ in size: 12 levels for 1, 6
                 // for 2 (0, 2 up to 10) and 4 for 3 (0, 3, 6, 9).
                 for (int l = 0; l < 12; l += c) {
                     LevelData level = NewLevel({3 + l % 4, 7, 2 + c, 4});
                     level.wordsStatus->Set(1, l % 2 == 0);
                     (*level.openedLetters->Find(0))->Set(1, true);
                     level.hidedLetters->Set(2, true);
                     set.levelsData->Add(l, level);
                 }
                 u.complectsData->Add(c * 5, set);
             }
             // Added out of numeric order, so sorting the ids on the way to the file would show.
             u.remoteContent->Add(15);
             u.remoteContent->Add(40);
             u.remoteContent->Add(16);
             return u;
         }},
        {"never-filled", [] {
             UserData u = NewRecord();
             ComplectData set = OpenSet();
             set.opened = false;
             u.complectsData->Add(1, set);
             // A fresh dictionary has no table and no counted changes, unlike one emptied with
             // Clear, which keeps its table size.
             Level0(u).hidedLetters.emplace();
             Level0(u).openedLetters.emplace();
             return u;
         }},
        {"removals", [] {
             UserData u = NewRecord();
             auto& sets = *u.complectsData;
             for (int c = 1; c < 9; ++c)
                 sets.Add(c, OpenSet());
             sets.Remove(3);
             sets.Remove(6);
             // Key 42 is absent, so this must not count as a change. The later Add of 20 takes the
             // slot freed last, that of key 6.
             sets.Remove(42);
             ComplectData closed;
             sets.Add(20, closed);
             LevelData& level = Level0(u);
             level.wordsStatus->Remove(1);
             level.wordsStatus->Remove(0);
             level.wordsStatus->Add(9, true);
             level.wordsStatus->Set(2, true);
             // This dictionary is emptied by Clear and openedLetters by three removals: both end
             // without entries, but by different routes.
             level.hidedLetters->Clear();
             level.openedLetters->Remove(0);
             level.openedLetters->Remove(1);
             level.openedLetters->Remove(2);
             return u;
         }},
        {"remote", [] {
             UserData u = NewRecord();
             for (int i = 15; i < 40; i += 2)
                 u.remoteContent->Add(i);
             u.remoteContent->Remove(19);
             u.remoteContent->Remove(27);
             u.remoteContent->Add(100);
             u.complectsData->Add(15, OpenSet());
             return u;
         }},
        {"lists", [] {
             UserData u = NewRecord();
             auto& letters = *Level0(u).openedLetters;
             BoolList roomy = BoolList::WithCapacity(10);
             roomy.Add(true);
             roomy.Add(false);
             roomy.Add(true);
             letters.Set(0, roomy);
             letters.Set(1, BoolList());
             // Nine adds grow the list to capacity 16, and two removals leave 7 flags in it, so
             // size and capacity are far apart.
             BoolList shrunk = Flags(9);
             shrunk.RemoveAt(0);
             shrunk.RemoveAt(3);
             shrunk.Set(2, true);
             letters.Set(2, shrunk);
             // Built with exactly two slots and version 0, where two Add calls would have left
             // capacity 4 and version 2.
             letters.Add(3, BoolList::Restored({false, true}, 2, 0));  // a list made from an array
             letters.Add(4, BoolList());
             return u;
         }},
        {"nulls", [] {
             UserData u = NewRecord();
             u.remoteContent.reset();
             LevelData& level = Level0(u);
             level.hidedLetters.reset();
             // The key stays and its value becomes null, which is not the same as removing the
             // entry.
             level.openedLetters->Set(1, std::nullopt);
             ComplectData bare;
             bare.opened = true;
             u.complectsData->Add(1, bare);
             (*u.complectsData->At(0)).levelsData->Add(3, LevelData{});
             return u;
         }},
        {"large", [] {
             UserData u = NewRecord();
             // With set 0 this makes 60 sets and 709 levels, enough to take the set table through
             // several growths to 89.
             for (int c = 1; c < 60; ++c) {
                 ComplectData set = OpenSet();
                 for (int l = 0; l < 12; ++l)
                     set.levelsData->Add(l, NewLevel({4, 5}));
                 u.complectsData->Add(c, set);
             }
             for (int i = 15; i < 55; ++i)
                 u.remoteContent->Add(i);
             return u;
         }},
        {"no-sets", [] {
             UserData u = NewRecord();
             u.complectsData.reset();
             u.remoteContent.reset();
             return u;
         }},
    };
}

// The peer program, or an empty path when Mono or the peer is missing.
inline std::filesystem::path PeerPath() {
    // A static, so Mono is started at most once per process however many tests ask. The file is
    // looked for first, and without it no shell command runs.
    static const std::filesystem::path path = [] {
        std::filesystem::path peer = std::filesystem::path(CROSSWORD_BINARY_DIR) / "tests/core/mono/CrosswordGame.exe";
        if (!std::filesystem::exists(peer) || std::system("mono --version > /dev/null 2>&1") != 0)
            return std::filesystem::path();
        return peer;
    }();
    return path;
}

}  // namespace SaveTest
