/*
 * Searches the whole tree for nodes whose last names match a path. FindNodesByPath splits the path
 * and tests each live node, comparing names from the node upwards, and FindNode narrows the
 * matches to one node or an error text. The split names are views into the caller's string, used
 * only during the call.
 */
#include "engine/NodeFinder.h"

#include "engine/Engine.h"

namespace {

// Empty names are kept: "A//B" gives "A", "" and "B", and an empty path gives one empty name.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

// For "Panel/Play" the node must be named "Play" and its parent "Panel". The root has no parent
// and never matches, just as Path leaves it out.
bool EndsWith(const Node& node, const std::vector<std::string_view>& parts) {
    const Node* n = &node;
    for (size_t i = parts.size(); i-- > 0;) {
        if (!n || !n->Parent() || n->Name() != parts[i])
            return false;
        n = n->Parent();
    }
    return true;
}

void Collect(Node& node, const std::vector<std::string_view>& parts, std::vector<Node*>& out) {
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = *node.Child(i);
        // Skipping the whole branch is enough, since Destroy marks every node below as well.
        if (child.IsDestroyed())
            continue;
        if (EndsWith(child, parts))
            out.push_back(&child);
        Collect(child, parts, out);
    }
}

std::string Paths(const std::vector<Node*>& nodes) {
    std::string s;
    for (Node* n : nodes) {
        if (!s.empty())
            s += ", ";
        s += n->Path();
    }
    return s;
}

}  // namespace

std::vector<Node*> FindNodesByPath(Engine& engine, std::string_view namePath) {
    std::vector<Node*> out;
    if (namePath.empty())
        return out;
    Collect(engine.Root(), Split(namePath), out);
    return out;
}

// One active "Play" beside two inactive ones is found; two inactive ones alone are ambiguous and
// give an error.
NodeLookup FindNode(Engine& engine, std::string_view namePath) {
    std::vector<Node*> all = FindNodesByPath(engine, namePath);
    std::vector<Node*> active;
    for (Node* n : all)
        if (n->ActiveInHierarchy())
            active.push_back(n);
    const std::string name(namePath);
    if (active.size() == 1)
        return {active[0], {}};
    if (active.size() > 1)
        return {nullptr, name + " matches " + std::to_string(active.size()) + " active nodes: " + Paths(active)};
    if (all.size() == 1)
        return {all[0], {}};
    if (all.size() > 1)
        return {nullptr, name + " matches " + std::to_string(all.size()) + " inactive nodes and no active one: " + Paths(all)};
    return {nullptr, "no node named " + name};
}
