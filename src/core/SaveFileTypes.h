#pragma once
// The type names the save file records, as the class library spells them for
// the game's record classes in the game library.

#include <string>
#include <string_view>

namespace SaveFileTypes {

inline constexpr std::string_view USER_DATA = "UserData";
inline constexpr std::string_view COMPLECT_DATA = "ComplectData";
inline constexpr std::string_view LEVEL_DATA = "LevelData";
inline constexpr std::string_view SYSTEM_CORE = "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

const std::string& ComplectsDictionary();  // Dictionary`2[Int32, ComplectData]
const std::string& LevelsDictionary();     // Dictionary`2[Int32, LevelData]
const std::string& FlagsDictionary();      // Dictionary`2[Int32, Boolean]
const std::string& ListsDictionary();      // Dictionary`2[Int32, List`1[Boolean]]
const std::string& ComplectPair();
const std::string& LevelPair();
const std::string& FlagPair();
const std::string& ListPair();
const std::string& ComplectPairArray();
const std::string& LevelPairArray();
const std::string& FlagPairArray();
const std::string& ListPairArray();
const std::string& IntHashSetName();
const std::string& IntComparer();
const std::string& BoolListName();

}  // namespace SaveFileTypes
