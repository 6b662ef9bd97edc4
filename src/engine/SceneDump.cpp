#include "engine/SceneDump.h"

#include <cstdio>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace {

nlohmann::json DumpNode(const Node& node, const NodeFrame& frame) {
    nlohmann::json j;
    j["name"] = node.Name();
    j["path"] = node.Path();
    j["active"] = node.ActiveSelf();
    j["activeInHierarchy"] = node.ActiveInHierarchy();
    Rect r = node.CanvasRect(frame);
    j["rect"] = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
    if (auto* label = node.GetComponent<Label>()) {
        j["text"] = label->text;
        j["textColor"] = ColorToHex(label->color);
    }
    if (auto* image = node.GetComponent<Image>()) {
        j["color"] = ColorToHex(image->color);
        j["sprite"] = image->sprite.name;
    }
    if (auto* button = node.GetComponent<Button>())
        j["interactable"] = button->interactable && button->enabled;
    nlohmann::json children = nlohmann::json::array();
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const Node& child = *node.Child(i);
        if (!child.IsDestroyed())
            children.push_back(DumpNode(child, child.ChildFrame(frame)));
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
    Node& root = engine.Root();
    NodeFrame rootFrame = root.Frame();
    nlohmann::json nodes = nlohmann::json::array();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        const Node& child = *root.Child(i);
        if (!child.IsDestroyed())
            nodes.push_back(DumpNode(child, child.ChildFrame(rootFrame)));
    }
    j["nodes"] = std::move(nodes);
    return j;
}
