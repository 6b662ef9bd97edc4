#pragma once
// A level picture's recipe as the level sources write it: a vertical gradient
// between two colours and the emoji placed on it, drawn in the order given.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct PictureColour {
    uint8_t r = 0, g = 0, b = 0;
};

struct PictureEmoji {
    std::string icon;      // Fluent Emoji Flat icon name, e.g. "cow"
    double x = 0.5;        // centre, fraction of the width
    double y = 0.5;        // centre, fraction of the height
    double size = 0.3;     // side, fraction of the height
    bool flip = false;     // mirrored left to right
};

struct PictureRecipe {
    PictureColour top, bottom;
    std::vector<PictureEmoji> emoji;
};

inline constexpr size_t RECIPE_EMOJI_MIN = 2;
inline constexpr size_t RECIPE_EMOJI_MAX = 6;

// "#rrggbb"; throws std::invalid_argument otherwise.
PictureColour ParseColour(const std::string& text);

// Reads a "recipe" object; throws std::invalid_argument naming what is wrong.
PictureRecipe ParseRecipe(const nlohmann::json& recipe);
