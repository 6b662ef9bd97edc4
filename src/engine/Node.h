#pragma once
// A node of the scene tree: a named object with an active flag, a rect transform
// on the canvas, children in draw order (later children draw over earlier ones),
// components and routines. Nodes are created through Engine::CreateNode or
// AddChild and owned by their parent; Destroy removes one at the end of the frame.
// See docs/engine.md for the coordinate conventions.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"

class Engine;

// A node's placement in world space, computed from the root down.
struct NodeFrame {
    Vec2 worldPosition;   // the pivot, canvas units from the canvas centre, y up
    Vec2 worldScale{1, 1};
    Vec2 size;            // unscaled rectangle size
    Vec2 pivot{0.5f, 0.5f};
};

class Node {
public:
    Node(Engine& engine, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Engine& GetEngine() const { return *engine_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Names from the top-level node down, separated by '/'.
    std::string Path() const;

    Node* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t i) const { return children_.at(i).get(); }
    Node* AddChild(std::string name);
    // First direct child with this name, or nullptr.
    Node* FindChild(std::string_view name) const;
    // Descendant by a path of child names ("Panel/Play"), or nullptr.
    Node* Find(std::string_view path) const;
    // Moves the node under another parent (appended last); keeps its world
    // position unless told otherwise.
    void SetParent(Node* parent, bool keepWorldPosition = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active) { active_ = active; }
    bool IsDestroyed() const { return destroyed_; }
    // The node and its subtree go at the end of the frame; until then they count
    // as inactive.
    void Destroy();

    // A copy of the subtree under newParent (or this node's parent), appended
    // last, at the same world position. Tap listeners are not copied.
    Node* Clone(Node* newParent = nullptr) const;

    RectTransform transform;
    float alpha = 1;   // opacity of the node and its subtree

    NodeFrame Frame() const;
    NodeFrame ChildFrame(const NodeFrame& parentFrame) const;
    Vec2 Size() const { return Frame().size; }
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);
    Vec2 WorldPosition() const { return Frame().worldPosition; }
    void SetWorldPosition(Vec2 p);
    Vec2 WorldScale() const { return Frame().worldScale; }
    // The node's rectangle on the canvas (top-left origin, y down).
    Rect CanvasRect() const;
    Rect CanvasRect(const NodeFrame& frame) const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>())
            return t;
        for (auto& child : children_)
            if (includeInactive || child->active_)
                if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                    return t;
        return nullptr;
    }
    // Every T on this node and below it, in tree order.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectComponents(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t i) const { return components_.at(i).get(); }

    void StartRoutine(Routine routine);
    void StopAllRoutines() { routines_.StopAll(); }
    size_t RoutineCount() const { return routines_.Count(); }
    RoutineRunner& Routines() { return routines_; }

private:
    friend class Engine;
    template <typename T>
    void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        for (auto& child : children_)
            if (!child->destroyed_ && (includeInactive || child->active_))
                child->CollectComponents(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    void MarkDestroyed();
    std::unique_ptr<Node> Detach();
    std::unique_ptr<Node> CopyTree(std::vector<std::pair<const Node*, Node*>>& map) const;

    Engine* engine_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RoutineRunner routines_;
    bool active_ = true;
    bool destroyed_ = false;
    bool keepAcrossLoads_ = false;
};
