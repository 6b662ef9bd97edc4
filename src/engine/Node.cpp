/*
 * Keeps the node tree and works out where each rectangle lies. Ownership runs down through the
 * unique_ptrs in children_, with parent_ as a plain pointer back up, so moving a node means taking
 * its unique_ptr out with Detach and inserting it elsewhere. Placement is not stored: Frame climbs
 * to the root and applies ChildFrame on the way back down, so a changed transform shows at the
 * next call. Destroy only marks a subtree and queues it with the engine, and the searches by name
 * skip marked nodes.
 */
#include "engine/Node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Geometry.h"

Engine& Component::GetEngine() const { return node_->GetEngine(); }

bool Component::IsActiveAndEnabled() const { return enabled && node_ && node_->ActiveInHierarchy(); }

void Component::StartRoutine(Routine routine) { node_->StartRoutine(std::move(routine)); }

Node::Node(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Node::~Node() {
    // Routines may refer to components; they go first.
    routines_.StopAll();
    children_.clear();
    components_.clear();
}

// The walk stops before the node without a parent, so the root's name is left out: a top-level
// node's path is just its name, and the root's own path is empty.
std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n && n->parent_; n = n->parent_)
        chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += '/';
        path += (*it)->name_;
    }
    return path;
}

Node* Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(*engine_, std::move(name));
    child->parent_ = this;
    Node* raw = child.get();
    children_.push_back(std::move(child));
    return raw;
}

Node* Node::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (!c->destroyed_ && c->name_ == name)
            return c.get();
    return nullptr;
}

// "Panel/Play" looks up "Panel" here, then "Play" below it. Each step follows the first live child
// of that name and does not go back to try a second "Panel". An empty path gives this node itself.
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        n = n->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

// The returned pointer owns the node, so a caller that drops it deletes the node and its subtree.
std::unique_ptr<Node> Node::Detach() {
    if (!parent_)
        return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Moved out before the erase, which would otherwise delete this node while its own method
    // runs.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

// Does nothing for a null parent, for the root, or when the parent stays the same; in that last
// case the node keeps its place among its siblings.
void Node::SetParent(Node* parent, bool keepWorldPosition) {
    if (!parent || parent == parent_ || !parent_)
        return;
    // Starts at the new parent itself, so a node cannot go under itself or a descendant. Such a
    // loop would be cut off from the root and own itself.
    for (Node* n = parent; n; n = n->parent_)
        if (n == this)
            throw std::invalid_argument("a node cannot become a child of its own subtree: " + name_);
    // Read while the node still hangs under the old parent, since the result depends on that
    // chain.
    NodeFrame before = Frame();
    std::unique_ptr<Node> self = Detach();
    self->parent_ = parent;
    parent->children_.push_back(std::move(self));
    if (keepWorldPosition) {
        NodeFrame p = parent->Frame();
        // Undoes the new parent's scale: world scale 2 under a parent of scale 4 becomes local
        // scale 0.5. A parent scale of 0 gives 0 instead of dividing by it.
        auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
        transform.localScale = {div(before.worldScale.x, p.worldScale.x), div(before.worldScale.y, p.worldScale.y)};
        SetWorldPosition(before.worldPosition);
    }
}

int Node::SiblingIndex() const {
    if (!parent_)
        return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find_if(s.begin(), s.end(), [this](auto& c) { return c.get() == this; }) - s.begin());
}

// The index counts the siblings without this node, because it is taken out first: in A B C, moving
// A to 1 gives B A C. Values out of range are clamped to the ends.
void Node::SetSiblingIndex(int index) {
    if (!parent_)
        return;
    Node* parent = parent_;
    std::unique_ptr<Node> self = Detach();
    auto& s = parent->children_;
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    self->parent_ = parent;
    s.insert(s.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_ || n->destroyed_)
            return false;
    return true;
}

void Node::MarkDestroyed() {
    destroyed_ = true;
    for (auto& c : children_)
        c->MarkDestroyed();
}

// The root is left alone, and a node already marked, by itself or through an ancestor, is not
// queued again.
void Node::Destroy() {
    if (destroyed_ || !parent_)
        return;
    MarkDestroyed();
    engine_->QueueDestroy(this);
}

// The component knows its node and is in the list before Awake runs, so Awake can already use
// both.
void Node::Attach(std::unique_ptr<Component> c) {
    c->node_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    engine_->SafeCall("Awake of", name_, [raw] { raw->Awake(); });
}

// Copies nodes and components without calling Awake, and notes each original with its copy in the
// map for Clone. Components whose Clone returns null are left out, destroyed children are skipped,
// and running routines are not carried over.
std::unique_ptr<Node> Node::CopyTree(std::vector<std::pair<const Node*, Node*>>& map) const {
    auto copy = std::make_unique<Node>(*engine_, name_);
    map.emplace_back(this, copy.get());
    copy->transform = transform;
    copy->alpha = alpha;
    copy->active_ = active_;
    for (auto& c : components_) {
        if (auto cc = c->Clone()) {
            cc->node_ = copy.get();
            copy->components_.push_back(std::move(cc));
        }
    }
    for (auto& child : children_) {
        if (child->destroyed_)
            continue;
        auto cc = child->CopyTree(map);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

Node* Node::Clone(Node* newParent) const {
    Node* parent = newParent ? newParent : parent_;
    if (!parent)
        throw std::invalid_argument("the canvas root cannot be cloned");
    std::vector<std::pair<const Node*, Node*>> map;
    NodeFrame before = Frame();
    auto copy = CopyTree(map);
    Node* raw = copy.get();
    copy->parent_ = parent;
    parent->children_.push_back(std::move(copy));
    // A reference to a node inside the copied subtree moves to its copy; one pointing outside
    // stays on the original.
    auto copyOf = [&map](Node* original) -> Node* {
        for (auto& [from, to] : map)
            if (from == original)
                return to;
        return original;
    };
    for (auto& [from, to] : map)
        for (auto& c : to->components_)
            c->RemapReferences(copyOf);
    NodeFrame p = parent->Frame();
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    raw->transform.localScale = {div(before.worldScale.x, p.worldScale.x), div(before.worldScale.y, p.worldScale.y)};
    raw->SetWorldPosition(before.worldPosition);
    // Awake comes last, when the whole copy is linked, its references are remapped and its place
    // is final.
    for (auto& [from, to] : map)
        for (auto& c : to->components_) {
            Component* comp = c.get();
            engine_->SafeCall("Awake of", to->name_, [comp] { comp->Awake(); });
        }
    return raw;
}

// Works in the parent's unscaled units, measured from the parent's pivot, and applies the parent's
// scale and position at the end. Example on x: parent size 200, pivot 0.5, both anchors at 1 and
// anchoredPosition -30 give -100 + 200 - 30 = 70; a parent at 10 with scale 2 puts the pivot at
// 150.
NodeFrame Node::ChildFrame(const NodeFrame& p) const {
    const RectTransform& t = transform;
    Vec2 pmin = -(p.size * p.pivot);
    Vec2 aMin = pmin + t.anchorMin * p.size;
    Vec2 aMax = pmin + t.anchorMax * p.size;
    Vec2 anchorRef = aMin + (aMax - aMin) * t.pivot;
    Vec2 local = anchorRef + t.anchoredPosition;
    NodeFrame f;
    f.size = (t.anchorMax - t.anchorMin) * p.size + t.sizeDelta;
    f.pivot = t.pivot;
    f.worldPosition = p.worldPosition + p.worldScale * local;
    f.worldScale = p.worldScale * t.localScale;
    return f;
}

NodeFrame Node::Frame() const {
    // The root always fills the canvas; its own transform is not used.
    if (!parent_) {
        NodeFrame root;
        root.size = engine_->CanvasSize();
        return root;
    }
    return ChildFrame(parent_->Frame());
}

Vec2 Node::LocalPosition() const {
    if (!parent_)
        return {};
    NodeFrame p = parent_->Frame();
    // A parent frame at position 0 with scale 1 makes ChildFrame's world position come out as the
    // offset from the parent's pivot.
    NodeFrame zero;
    zero.size = p.size;
    zero.pivot = p.pivot;
    return ChildFrame(zero).worldPosition;
}

void Node::SetLocalPosition(Vec2 position) {
    // anchoredPosition adds one to one to the local position, so shifting it by the difference
    // works whatever the anchors are.
    transform.anchoredPosition += position - LocalPosition();
}

void Node::SetWorldPosition(Vec2 position) {
    if (!parent_)
        return;
    NodeFrame p = parent_->Frame();
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    Vec2 rel = position - p.worldPosition;
    // With the parent at 100 and scale 2, a target of 150 becomes local 25.
    SetLocalPosition({div(rel.x, p.worldScale.x), div(rel.y, p.worldScale.y)});
}

Rect Node::CanvasRect(const NodeFrame& f) const {
    Vec2 canvas = engine_->CanvasSize();
    Vec2 size = f.size * f.worldScale;
    Vec2 minCorner = f.worldPosition - size * f.pivot;
    // Turns y over, using the upper edge as the top. On an 800 by 600 canvas, a centred 100 by 50
    // node has its lower corner at (-50, -25), which gives x 350 and y 300 - 25 = 275.
    return {canvas.x / 2 + minCorner.x, canvas.y / 2 - (minCorner.y + size.y), size.x, size.y};
}

Rect Node::CanvasRect() const { return CanvasRect(Frame()); }

void Node::StartRoutine(Routine routine) {
    Engine::Busy busy(*engine_);
    // The routine runs at once up to its first wait; the frame number keeps Tick from advancing it
    // again in this frame.
    routines_.Start(std::move(routine), engine_->RoutineFrame(), name_);
}
