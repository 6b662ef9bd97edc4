/*
 * Gives the logo's tiles as one string per letter, because a Cyrillic letter takes more than one
 * byte in UTF-8.
 */
#include "ui/GameName.h"

std::vector<std::string> GameNameLetters(std::string_view lang) {
    if (lang == "ru" || lang == "ua")
        return {"Л", "У", "К", "В", "О", "Р", "Д"};
    return {"L", "O", "O", "K", "W", "O", "R", "D"};
}
