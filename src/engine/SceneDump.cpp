/*
 * Builds a JSON tree of the live scene, walking it depth first from the root's children. DumpScene
 * writes the scene-wide values, then hands each child a frame derived from its parent's and the
 * opacity gathered so far; DumpNode adds what the node shows and recurses. Nodes marked destroyed
 * are left out with everything below them.
 */
#include "engine/SceneDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace {

// `opacity` is the product of the alphas of the node's ancestors.
nlohmann::json DumpNode(const Node& node, const NodeFrame& frame, float opacity) {
    // The parameter is a copy, so siblings don't affect each other: a node of alpha 0.5 under a
    // parent of 0.5 passes 0.25 to its children.
    opacity *= node.alpha;
    nlohmann::json j;
    j["name"] = node.Name();
    j["path"] = node.Path();
    j["active"] = node.ActiveSelf();
    j["activeInHierarchy"] = node.ActiveInHierarchy();
    Rect r = node.CanvasRect(frame);
    j["rect"] = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
    // Left out when it is exactly 1, so a missing key means no fading.
    if (opacity != 1)
        j["opacity"] = opacity;
    if (auto* label = node.GetComponent<Label>()) {
        j["text"] = label->text;
        j["textColor"] = ColorToHex(label->color);
        // The size as scaled on the canvas: 40 at a world scale of 0.5 gives 20. A mirrored node
        // has a negative scale, hence the absolute value.
        j["fontSize"] = label->fontSize * std::abs(frame.worldScale.y);
        j["drawnColor"] = ColorToHex(WithAlpha(label->color, opacity));
    }
    // A disabled image keeps its colour and sprite entries but gets no fill or texture.
    if (auto* image = node.GetComponent<Image>()) {
        j["color"] = ColorToHex(image->color);
        j["sprite"] = image->sprite.name;
        // What the image paints: a texture's pixels are unknown here, a shape's
        // colour is its sprite's tinted by the image and faded by the opacity.
        if (image->enabled) {
            if (image->sprite.shape == SpriteShape::Texture)
                j["texture"] = true;
            j["fill"] = ColorToHex(WithAlpha(Multiply(image->sprite.color, image->color), opacity));
        }
    }
    if (std::any_of(node.Components().begin(), node.Components().end(),
                    [](auto& c) { return c->enabled && c->ClipsChildren(); }))
        j["clips"] = true;
    if (auto* button = node.GetComponent<Button>())
        j["interactable"] = button->interactable && button->enabled;
    // Made an array up front so that a leaf gets [] and not null.
    nlohmann::json children = nlohmann::json::array();
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const Node& child = *node.Child(i);
        if (!child.IsDestroyed())
            children.push_back(DumpNode(child, child.ChildFrame(frame), opacity));
    }
    j["children"] = std::move(children);
    return j;
}

}  // namespace

std::string ColorToHex(Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

nlohmann::json DumpScene(Engine& engine) {
    nlohmann::json j;
    j["scene"] = engine.ActiveScene();
    j["canvas"] = {{"w", engine.CanvasSize().x}, {"h", engine.CanvasSize().y}};
    j["frame"] = engine.Time().frameCount;
    // The root itself isn't listed, yet its alpha still fades everything below it.
    Node& root = engine.Root();
    NodeFrame rootFrame = root.Frame();
    nlohmann::json nodes = nlohmann::json::array();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        const Node& child = *root.Child(i);
        if (!child.IsDestroyed())
            nodes.push_back(DumpNode(child, child.ChildFrame(rootFrame), root.alpha));
    }
    j["nodes"] = std::move(nodes);
    return j;
}
