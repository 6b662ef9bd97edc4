#pragma once
// A component is a piece of behaviour or looks attached to a node: images,
// labels, buttons, animators, scroll views and the game's own behaviours. The
// engine calls its hooks: Awake when added, Start before its first Update, Update
// once per frame while the node is active in the hierarchy and the component is
// enabled, Layout before drawing, Draw and OnGui while drawing, OnSceneLoaded
// after every scene load, OnDestroy before the node goes. Pointer hooks are
// called on the components of the node under the pointer.

#include <functional>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Routine.h"

class Engine;
class Node;

// A pointer event in canvas units (y down).
struct PointerEvent {
    Vec2 position;
    Vec2 delta;
};

// What drawing hooks get: the backend, the opacity of the node's group and the
// node's world scale (so drawing needs no walk up the tree).
struct DrawContext {
    Backend& backend;
    float alpha = 1;
    Vec2 worldScale{1, 1};
};

class Component {
public:
    virtual ~Component() = default;

    Node& GetNode() const { return *node_; }
    Engine& GetEngine() const;
    bool IsActiveAndEnabled() const;
    // Starts a routine on this component's node.
    void StartRoutine(Routine routine);

    bool enabled = true;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void Layout() {}
    virtual void OnDestroy() {}
    virtual void OnSceneLoaded(const std::string& /*scene*/) {}

    // Draws the component into the node's canvas rectangle.
    virtual void Draw(DrawContext& /*ctx*/, const Rect& /*canvasRect*/) {}
    // Immediate-mode drawing after the whole tree (overlays such as a fade).
    virtual void OnGui(DrawContext& /*ctx*/) {}
    // True when the node's children are drawn and hit only inside its rectangle.
    virtual bool ClipsChildren() const { return false; }

    // Pointer events. A raycast target makes its node hittable; the event then
    // goes to the nearest node (itself or an ancestor) with a component that
    // handles pointer events, and drags go to the nearest one that handles drags.
    virtual bool IsRaycastTarget() const { return false; }
    virtual bool HandlesPointer() const { return false; }
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual bool HandlesDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(Vec2 /*wheelSteps*/) {}

    // Copy for Node::Clone; nullptr (the default) leaves the component out of the copy.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a clone: points references to nodes of the original subtree at their copies.
    virtual void RemapReferences(const std::function<Node*(Node*)>& /*copyOf*/) {}

private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    bool started_ = false;
};

// The base of the game's own scene behaviours (screen controllers, start-up).
class Behaviour : public Component {};
