#pragma once
// The contrast of every text a scene dump shows against what is drawn behind
// it. The dump lists the nodes in drawing order (a node, then its children in
// turn); the colour behind a text is what the shapes drawn before it, and
// containing its middle, blend to, over the black of an empty window. A text
// over a picture (a texture, whose pixels the dump does not hold) cannot be
// judged and is reported as such; a text clipped away, empty, or too small to
// see is not drawn and is left out.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Backend.h"
#include "engine/Geometry.h"
#include "screens/common/Look.h"

namespace DumpContrast {

// A text larger than this (canvas units) is large text: 3:1 is enough for it.
constexpr float LARGE_TEXT = 24;
constexpr double NEEDED = 4.5, NEEDED_LARGE = 3.0;

struct Finding {
    std::string path, text;
    float fontSize = 0;
    double contrast = 0, needed = 0;
    bool overPicture = false;   // behind it is a picture: not judged
};

inline std::optional<Color> FromHex(const nlohmann::json& v) {
    if (!v.is_string())
        return std::nullopt;
    const std::string s = v.get<std::string>();
    if (s.size() != 9 || s[0] != '#')
        return std::nullopt;
    unsigned long n = 0;
    try {
        n = std::stoul(s.substr(1), nullptr, 16);
    } catch (...) {
        return std::nullopt;
    }
    return Color{static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 8),
                 static_cast<uint8_t>(n)};
}

// `top` blended over the opaque `below`.
inline Color Over(Color top, Color below) {
    const double a = top.a / 255.0;
    auto mix = [a](uint8_t t, uint8_t b) { return static_cast<uint8_t>(std::lround(t * a + b * (1 - a))); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255};
}

namespace detail {

struct Paint {
    Rect rect;
    Rect clip;   // the part of the canvas its clipping ancestors let it draw in
    Color fill;
    bool texture;
};


inline Rect RectOf(const nlohmann::json& n) {
    const auto& r = n.at("rect");
    return {r.at("x").get<float>(), r.at("y").get<float>(), r.at("w").get<float>(), r.at("h").get<float>()};
}

inline bool Within(Vec2 p, Rect r) { return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.w && p.y <= r.y + r.h; }

inline void Walk(const nlohmann::json& node, std::vector<Paint>& painted, Rect clip, std::vector<Finding>& out) {
    if (!node.value("activeInHierarchy", false))
        return;
    const Rect rect = RectOf(node);
    const Vec2 middle{rect.x + rect.w / 2, rect.y + rect.h / 2};
    if (auto fill = FromHex(node.value("fill", nlohmann::json()))) {
        if (fill->a > 0 && rect.w > 0 && rect.h > 0)
            painted.push_back({rect, clip, *fill, node.value("texture", false)});
    }
    const std::string text = node.value("text", "");
    const auto drawn = FromHex(node.value("drawnColor", nlohmann::json()));
    if (!text.empty() && drawn && drawn->a > 0 && rect.w >= 1 && rect.h >= 1 && Within(middle, clip)) {
        Color behind{0, 0, 0, 255};
        bool picture = false;
        for (const Paint& p : painted) {
            if (!Within(middle, p.rect) || !Within(middle, p.clip))
                continue;
            if (p.texture) {
                picture = true;
                continue;
            }
            behind = Over(p.fill, behind);
            if (p.fill.a == 255)
                picture = false;
        }
        Finding f;
        f.path = node.value("path", "");
        f.text = text;
        f.fontSize = node.value("fontSize", 0.0f);
        f.contrast = Look::Contrast(Over(*drawn, behind), behind);
        f.needed = f.fontSize > LARGE_TEXT ? NEEDED_LARGE : NEEDED;
        f.overPicture = picture;
        out.push_back(f);
    }
    if (node.value("clips", false))
        clip = Intersect(clip, rect);
    for (const auto& child : node.value("children", nlohmann::json::array()))
        Walk(child, painted, clip, out);
}

}  // namespace detail

// Every text the dump shows, with its contrast.
inline std::vector<Finding> Check(const nlohmann::json& dump) {
    std::vector<Finding> out;
    std::vector<detail::Paint> painted;
    const Rect everywhere{-1e9f, -1e9f, 2e9f, 2e9f};
    for (const auto& node : dump.value("nodes", nlohmann::json::array()))
        detail::Walk(node, painted, everywhere, out);
    return out;
}

}  // namespace DumpContrast
