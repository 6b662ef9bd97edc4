#pragma once
// The game's name: the window title, the desktop entry, the web app's manifest
// and the logo of the first screen all use it. Languages written in Cyrillic
// spell it in their own letters.

#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* GAME_NAME = "Lookword";

// The name's letters as the logo's tiles show them for a language code
// ("ru", "ua" in Cyrillic; every other code, or none, in Latin capitals).
std::vector<std::string> GameNameLetters(std::string_view lang);
