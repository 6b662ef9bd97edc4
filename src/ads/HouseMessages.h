#pragma once
// The texts of the house adverts in the game's five languages: the game's own
// messages (one per advert, taken in turn) and the cards' headings. An
// unknown or empty language code gives the English texts.

#include <string>
#include <string_view>
#include <vector>

struct HouseTexts {
    std::string advertHeading;   // over the interstitial
    std::string videoHeading;    // over the rewarded video
    std::vector<std::string> messages;
};

const HouseTexts& HouseTextsFor(std::string_view lang);
