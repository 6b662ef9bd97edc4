/*
 * Turns a recipe's JSON into a PictureRecipe, throwing at the first thing that is wrong.
 * ParseRecipe checks the type of each value before reading it and hands colours to ParseColour and
 * numbers to Fraction. A recipe that is returned therefore has both colours, an allowed number of
 * emoji and fractions within their limits; whether an icon name exists is not checked until the
 * icon is looked up.
 */
#include "PictureRecipe.h"

#include <sstream>
#include <stdexcept>

using nlohmann::json;

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Stream output drops trailing zeros, so a limit reads "0.05" in a message where std::to_string
// would give "0.050000".
std::string Decimal(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A missing key gives the fallback. A key that is present must hold a number, so null is an error
// and not a default.
double Fraction(const json& emoji, const char* key, double fallback, double min, double max) {
    auto it = emoji.find(key);
    if (it == emoji.end())
        return fallback;
    if (!it->is_number())
        throw std::invalid_argument(std::string("emoji \"") + key + "\" is not a number");
    const double value = it->get<double>();
    // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
    // Both limits are allowed values.
    if (!(value >= min && value <= max))
        throw std::invalid_argument(std::string("emoji \"") + key + "\" is outside " + Decimal(min) + " .. " +
                                    Decimal(max));
    return value;
}

}  // namespace

PictureColour ParseColour(const std::string& text) {
    // The length test comes first, so the loop below can read characters 1 to 6 without a further
    // check.
    if (text.size() != 7 || text[0] != '#')
        throw std::invalid_argument("colour \"" + text + "\" is not #rrggbb");
    int digits[6];
    for (int i = 0; i < 6; ++i)
        if ((digits[i] = HexDigit(text[static_cast<size_t>(i) + 1])) < 0)
            throw std::invalid_argument("colour \"" + text + "\" is not #rrggbb");
    // Two hex digits make one channel, at most 15 * 16 + 15 = 255. "#1fa0c8" gives 31, 160 and
    // 200.
    return PictureColour{static_cast<uint8_t>(digits[0] * 16 + digits[1]),
                         static_cast<uint8_t>(digits[2] * 16 + digits[3]),
                         static_cast<uint8_t>(digits[4] * 16 + digits[5])};
}

PictureRecipe ParseRecipe(const json& recipe) {
    if (!recipe.is_object())
        throw std::invalid_argument("the recipe is not an object");
    PictureRecipe result;
    auto background = recipe.find("background");
    if (background == recipe.end() || !background->is_array() || background->size() != 2 ||
        !(*background)[0].is_string() || !(*background)[1].is_string())
        throw std::invalid_argument("the recipe's \"background\" is not two colours");
    result.top = ParseColour((*background)[0].get<std::string>());
    result.bottom = ParseColour((*background)[1].get<std::string>());

    auto emoji = recipe.find("emoji");
    if (emoji == recipe.end() || !emoji->is_array())
        throw std::invalid_argument("the recipe has no \"emoji\" list");
    if (emoji->size() < RECIPE_EMOJI_MIN || emoji->size() > RECIPE_EMOJI_MAX)
        throw std::invalid_argument("the recipe has " + std::to_string(emoji->size()) + " emoji, not 2 to 6");
    for (const json& entry : *emoji) {
        if (!entry.is_object() || !entry.contains("icon") || !entry["icon"].is_string() ||
            entry["icon"].get<std::string>().empty())
            throw std::invalid_argument("an emoji has no \"icon\" name");
        PictureEmoji e;
        e.icon = entry["icon"].get<std::string>();
        e.x = Fraction(entry, "x", 0.5, 0.0, 1.0);
        e.y = Fraction(entry, "y", 0.5, 0.0, 1.0);
        // The lower limit keeps the side well above zero: 0.05 of a height of 576 rounds to 29
        // pixels.
        e.size = Fraction(entry, "size", 0.3, 0.05, 1.0);
        if (entry.contains("flip")) {
            if (!entry["flip"].is_boolean())
                throw std::invalid_argument("emoji \"flip\" is not true or false");
            e.flip = entry["flip"].get<bool>();
        }
        result.emoji.push_back(e);
    }
    return result;
}
