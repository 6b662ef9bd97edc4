/*
 * Builds the generic type names of the save file's dictionaries, pairs, arrays, hash set, comparer
 * and list out of short parts. The helpers nest: Arg brackets one type with its library,
 * Dictionary and Pair take such an argument as their value, and the array names append "[]" to a
 * finished pair name. Each public function keeps its text in a local static, so it is joined on
 * the first call and later calls return the same string.
 */
#include "core/SaveFileTypes.h"

#include "core/SaveFile.h"

#include <initializer_list>

namespace {

// Constructed during static initialisation, so the functions below must not be called from another
// file's static initialiser, which may run earlier.
const std::string kCorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The parts one after another (appended, which some compilers check more
// calmly than chains of +).
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts)
        s.append(p);
    return s;
}

// Library names hold commas of their own, so the brackets show where one argument ends: Arg("A",
// "B, C") gives "[A, B, C]".
std::string Arg(std::string_view type, std::string_view library) {
    return Join({"[", type, ", ", library, "]"});
}
std::string Int32Arg() { return Arg("System.Int32", kCorlib); }
std::string GameArg(std::string_view type) { return Arg(type, SaveFile::GAME_LIBRARY); }
std::string BoolArg() { return Arg("System.Boolean", kCorlib); }
std::string ListArg() { return Arg(Join({"System.Collections.Generic.List`1[", BoolArg(), "]"}), kCorlib); }

// `value` must already be bracketed by Arg; only the Int32 key is bracketed here.
std::string Dictionary(const std::string& value) {
    return Join({"System.Collections.Generic.Dictionary`2[", Int32Arg(), ",", value, "]"});
}
std::string Pair(const std::string& value) {
    return Join({"System.Collections.Generic.KeyValuePair`2[", Int32Arg(), ",", value, "]"});
}

}  // namespace

namespace SaveFileTypes {

const std::string& ComplectsDictionary() { static const std::string s = Dictionary(GameArg(COMPLECT_DATA)); return s; }
const std::string& LevelsDictionary() { static const std::string s = Dictionary(GameArg(LEVEL_DATA)); return s; }
const std::string& FlagsDictionary() { static const std::string s = Dictionary(BoolArg()); return s; }
const std::string& ListsDictionary() { static const std::string s = Dictionary(ListArg()); return s; }
const std::string& ComplectPair() { static const std::string s = Pair(GameArg(COMPLECT_DATA)); return s; }
const std::string& LevelPair() { static const std::string s = Pair(GameArg(LEVEL_DATA)); return s; }
const std::string& FlagPair() { static const std::string s = Pair(BoolArg()); return s; }
const std::string& ListPair() { static const std::string s = Pair(ListArg()); return s; }
const std::string& ComplectPairArray() { static const std::string s = Join({ComplectPair(), "[]"}); return s; }
const std::string& LevelPairArray() { static const std::string s = Join({LevelPair(), "[]"}); return s; }
const std::string& FlagPairArray() { static const std::string s = Join({FlagPair(), "[]"}); return s; }
const std::string& ListPairArray() { static const std::string s = Join({ListPair(), "[]"}); return s; }
const std::string& IntHashSetName() {
    static const std::string s = Join({"System.Collections.Generic.HashSet`1[", Int32Arg(), "]"});
    return s;
}
const std::string& IntComparer() {
    static const std::string s = Join({"System.Collections.Generic.GenericEqualityComparer`1[", Int32Arg(), "]"});
    return s;
}
// The bare list name, without the outer brackets and library that ListArg adds for use as an
// argument.
const std::string& BoolListName() {
    static const std::string s = Join({"System.Collections.Generic.List`1[", BoolArg(), "]"});
    return s;
}

}  // namespace SaveFileTypes
