#pragma once
// The five languages: their codes and their numbers. The number indexes the
// localisation assets and is stored beside the code in the preferences.

#include <array>
#include <string_view>

struct Language {
    static constexpr std::string_view DEFAULT = "en";
    static constexpr std::string_view ENGLISH = "en";
    static constexpr std::string_view RUSSIAN = "ru";
    static constexpr std::string_view GERMAN = "de";
    static constexpr std::string_view SPANISH = "es";
    static constexpr std::string_view UKRAINIAN = "ua";

    // Codes in language-number order: 0 "en", 1 "ru", 2 "de", 3 "ua", 4 "es".
    static constexpr std::array<std::string_view, 5> BY_NUMBER = {ENGLISH, RUSSIAN, GERMAN, UKRAINIAN, SPANISH};

    // The number of a code, or -1 for a code that is none of the five.
    static constexpr int NumberOf(std::string_view code) {
        for (size_t i = 0; i < BY_NUMBER.size(); ++i)
            if (BY_NUMBER[i] == code)
                return static_cast<int>(i);
        return -1;
    }
};
