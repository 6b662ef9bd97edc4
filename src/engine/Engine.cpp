/*
 * Runs the node tree frame by frame. Step takes the time and input, sends events to the pointer
 * handler, then runs frame hooks, Start, Update and routines, and after that frees destroyed
 * nodes, loads a pending scene, lays out and draws. Destruction and scene loads are queued because
 * the earlier passes hold raw Node pointers; FinishFrame carries them out, and inFrame_,
 * finishing_ and busy_ decide when it may. Start, Update, Layout, OnDestroy and OnSceneLoaded run
 * through SafeCall, which logs an exception and goes on. Drawing and hit testing walk the same
 * tree with the same frames, in opposite order.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/Geometry.h"
#include "engine/Log.h"

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

Engine::Engine(Backend& backend)
    : backend_(&backend),
      backendToken_(std::make_shared<Backend*>(&backend)),
      root_(std::make_unique<Node>(*this, "Canvas")),
      pointer_(*this) {
    UpdateScreen();
}

Engine::~Engine() {
    // Components see a whole engine while they go.
    for (size_t i = 0; i < root_->ChildCount(); ++i)
        root_->Child(i)->Destroy();
    FlushDestroyed();
    *backendToken_ = nullptr;
}

void Engine::UpdateScreen() {
    Vec2 win = backend_->WindowSize();
    // The canvas takes the window's shape and is at least 1080 wide and 1920
    // high: a taller window makes it taller, a wider one wider, so the window
    // shows no bars.
    Vec2 canvas{CANVAS_WIDTH, CANVAS_MIN_HEIGHT};
    if (win.x > 0 && win.y > 0) {
        // A 1000 x 1000 window gives 1920 x 1920, and 540 x 1200 gives 1080 x 2400. At most one of
        // the two sides grows.
        canvas.x = std::max(CANVAS_WIDTH, CANVAS_MIN_HEIGHT * win.x / win.y);
        canvas.y = std::max(CANVAS_MIN_HEIGHT, CANVAS_WIDTH * win.y / win.x);
    }
    if (!(canvas == canvasSize_) || screen_.width == 0) {
        canvasSize_ = canvas;
        backend_->SetCanvasSize(canvasSize_);
    }
    Rect in = backend_->SafeAreaInsets();
    screen_.width = static_cast<int>(win.x);
    screen_.height = static_cast<int>(win.y);
    // in.w and in.h are the right and bottom insets. safeArea starts at the bottom inset because
    // its y runs up from the window's lower edge.
    screen_.safeArea = {in.x, in.h, win.x - in.x - in.w, win.y - in.y - in.h};
    float scale = backend_->CanvasScale();
    Vec2 offset = backend_->CanvasOffset();
    // Margins around the canvas already cover part of an inset: 50 pixels with a margin of 20 at
    // scale 0.5 leave 60 canvas units.
    auto toCanvas = [&](float inset, float margin) {
        return scale > 0 ? std::max(0.0f, (inset - margin) / scale) : 0.0f;
    };
    screen_.safeAreaInsets = {toCanvas(in.x, offset.x), toCanvas(in.y, offset.y),
                              toCanvas(in.w, offset.x), toCanvas(in.h, offset.y)};
    screen_.canvasSize = canvasSize_;
}

// World units have their origin at the canvas centre with y up: on a 1080 x 1920 canvas, canvas
// (0, 0) is world (-540, 960).
Vec2 Engine::CanvasToWorld(Vec2 p) const { return {p.x - canvasSize_.x / 2, canvasSize_.y / 2 - p.y}; }
Vec2 Engine::WorldToCanvas(Vec2 p) const { return {p.x + canvasSize_.x / 2, canvasSize_.y / 2 - p.y}; }

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    // A known name, compared without case, keeps its index, so a pending load by index still means
    // the same scene.
    int existing = FindScene(name);
    if (existing >= 0)
        scenes_[static_cast<size_t>(existing)].builder = std::move(builder);
    else
        scenes_.push_back({std::move(name), std::move(builder)});
}

int Engine::FindScene(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (SameName(scenes_[i].name, name))
            return static_cast<int>(i);
    return -1;
}

bool Engine::HasScene(std::string_view name) const { return FindScene(name) >= 0; }

void Engine::LoadScene(std::string_view name) {
    int scene = FindScene(name);
    if (scene < 0)
        throw std::out_of_range("no scene named " + std::string(name));
    pendingScene_ = scene;
}

void Engine::LoadSceneNow(std::string_view name) {
    LoadScene(name);
    // Inside a frame the nodes being updated must outlive it: the load waits
    // for the frame's end like any other.
    if (!inFrame_ && busy_ == 0)
        FinishFrame();
}

void Engine::KeepAcrossLoads(Node* node) {
    if (!node || node == root_.get())
        return;
    // A scene load looks at the root's direct children alone, so the node must be one for the flag
    // to count.
    node->SetParent(root_.get(), true);
    node->keepAcrossLoads_ = true;
}

void Engine::LogFailure(const char* what, const std::string& subject, const char* error) {
    Log::Error(std::string(what) + " " + subject + " failed: " + error);
}

void Engine::SafeCall(const std::string& what, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(what + " failed: " + e.what());
    } catch (...) {
        Log::Error(what + " failed");
    }
}

void Engine::CollectActive(Node& node, std::vector<Node*>& out) {
    if (!node.ActiveSelf() || node.IsDestroyed())
        return;
    out.push_back(&node);
    for (size_t i = 0; i < node.ChildCount(); ++i)
        CollectActive(*node.Child(i), out);
}

void Engine::Step() {
    inFrame_ = true;
    double now = backend_->Seconds();
    // The first frame has no earlier time and counts as 1/60 second; later ones are clamped so a
    // long pause or a clock running back gives no huge or negative step.
    double dt = lastSeconds_ < 0 ? 1.0 / 60 : std::clamp(now - lastSeconds_, 0.0, double(MAX_FRAME_SECONDS));
    lastSeconds_ = now;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.deltaTime = static_cast<float>(dt * time_.timeScale);
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;

    std::vector<InputEvent> events = backend_->PollInput();
    events.insert(events.end(), injected_.begin(), injected_.end());
    injected_.clear();
    UpdateScreen();
    input_.BeginFrame(events, time_.unscaledTime);
    if (input_.QuitRequested())
        quit_ = true;
    for (const InputEvent& e : events)
        pointer_.Handle(e);
    for (auto& hook : frameHooks_)
        SafeCall("Frame hook", hook);

    // The list is fixed here: nodes added later in the frame wait for the next one. Those
    // destroyed meanwhile stay allocated until FinishFrame, and live() skips them.
    std::vector<Node*> nodes;
    CollectActive(*root_, nodes);
    auto live = [](Node* n) { return !n->IsDestroyed() && n->ActiveInHierarchy(); };
    for (Node* n : nodes) {
        // The count is read anew each round, so a component that Start adds to this node is
        // started in the same pass.
        for (size_t i = 0; i < n->ComponentCount() && live(n); ++i) {
            Component* c = n->ComponentAt(i);
            if (c->enabled && !c->started_) {
                // Set before the call, so a Start that throws is not run again.
                c->started_ = true;
                SafeCall("Start of", n->Name(), [c] { c->Start(); });
            }
        }
    }
    for (Node* n : nodes) {
        // Components added by an Update wait for the next frame, while the second bound guards
        // against ones removed.
        size_t count = n->ComponentCount();
        for (size_t i = 0; i < count && i < n->ComponentCount() && live(n); ++i) {
            Component* c = n->ComponentAt(i);
            if (c->enabled && c->started_)
                SafeCall("Update of", n->Name(), [c] { c->Update(); });
        }
    }
    for (Node* n : nodes)
        if (live(n))
            n->Routines().Tick(time_.frameCount, time_.deltaTime, time_.unscaledDeltaTime, n->Name());

    // Lets FinishFrame past its inFrame_ check. Layout and Draw follow, so a scene loaded here is
    // shown in this frame, before its components get Start.
    finishing_ = true;
    FinishFrame();
    finishing_ = false;
    ApplyLayout();
    Draw();
    ++time_.frameCount;
    inFrame_ = false;
    backend_->WaitForNextFrame(targetFrameRate_);
}

void Engine::FlushDestroyed() {
    // OnDestroy may destroy further nodes; the swap leaves an empty queue to collect those for the
    // next round.
    while (!destroyQueue_.empty()) {
        std::vector<Node*> batch;
        batch.swap(destroyQueue_);
        for (Node* n : batch) {
            // OnDestroy for the whole subtree, children first.
            std::vector<Node*> subtree;
            std::vector<Node*> stack{n};
            while (!stack.empty()) {
                Node* x = stack.back();
                stack.pop_back();
                subtree.push_back(x);
                for (size_t i = 0; i < x->ChildCount(); ++i)
                    stack.push_back(x->Child(i));
            }
            // Each parent was recorded before its children, so going backwards reaches children
            // first: A with children B and C is recorded A, C, B and visited B, C, A.
            for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
                pointer_.Forget(*it);
                (*it)->routines_.StopAll();
                for (auto& c : (*it)->components_) {
                    Component* comp = c.get();
                    SafeCall("OnDestroy of", (*it)->Name(), [comp] { comp->OnDestroy(); });
                }
            }
        }
        // Freed only after the whole batch has had OnDestroy, so those hooks can still reach the
        // batch's other nodes.
        for (Node* n : batch)
            n->Detach();  // frees the subtree
    }
}

void Engine::FinishFrame() {
    if ((inFrame_ && !finishing_) || busy_ > 0)
        return;  // Step finishes the frame itself
    FlushDestroyed();
    if (pendingScene_ >= 0) {
        int scene = pendingScene_;
        // Cleared before the load, so a LoadScene made by the builder or OnSceneLoaded is kept for
        // the next FinishFrame.
        pendingScene_ = -1;
        PerformSceneLoad(scene);
    }
}

void Engine::PerformSceneLoad(int index) {
    for (size_t i = 0; i < root_->ChildCount(); ++i) {
        Node* n = root_->Child(i);
        if (!n->keepAcrossLoads_)
            n->Destroy();
    }
    FlushDestroyed();
    const Scene& scene = scenes_[static_cast<size_t>(index)];
    activeScene_ = scene.name;
    SafeCall("Building scene", scene.name, [&] { scene.builder(*this); });
    std::vector<Node*> nodes;
    CollectActive(*root_, nodes);
    for (Node* n : nodes)
        for (size_t i = 0; i < n->ComponentCount(); ++i) {
            // Disabled components and kept nodes are told as well, as long as the node is active.
            Component* c = n->ComponentAt(i);
            SafeCall("OnSceneLoaded of", n->Name(), [&] { c->OnSceneLoaded(activeScene_); });
        }
}

void Engine::ApplyLayout() {
    std::vector<Node*> nodes;
    CollectActive(*root_, nodes);
    // Children are laid out before their parents, so a parent can measure itself by their result.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        for (size_t i = 0; i < (*it)->ComponentCount(); ++i) {
            Component* c = (*it)->ComponentAt(i);
            if (c->enabled)
                SafeCall("Layout of", (*it)->Name(), [c] { c->Layout(); });
        }
}

void Engine::DrawNode(Node& node, const NodeFrame& frame, float alpha, const Rect* clip, DrawContext& ctx) {
    if (!node.ActiveSelf() || node.IsDestroyed())
        return;
    // Opacity multiplies down the tree: 0.5 inside 0.5 draws at 0.25. At 0 the node draws nothing
    // itself, but its children are still walked.
    alpha *= node.alpha;
    Rect rect = node.CanvasRect(frame);
    ctx.alpha = alpha;
    ctx.worldScale = frame.worldScale;
    if (alpha > 0)
        for (auto& c : node.Components())
            if (c->enabled)
                c->Draw(ctx, rect);
    Rect childClip;
    const Rect* clipForChildren = clip;
    bool clips = std::any_of(node.Components().begin(), node.Components().end(),
                             [](auto& c) { return c->enabled && c->ClipsChildren(); });
    if (clips) {
        childClip = clip ? Intersect(*clip, rect) : rect;
        clipForChildren = &childClip;
        backend_->SetClip(clipForChildren);
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = *node.Child(i);
        DrawNode(child, child.ChildFrame(frame), alpha, clipForChildren, ctx);
    }
    // Puts back the caller's clip for the siblings that follow; null lifts it.
    if (clips)
        backend_->SetClip(clip);
}

void Engine::Draw() {
    backend_->BeginFrame(clearColor);
    DrawContext ctx{*backend_, 1};
    NodeFrame rootFrame = root_->Frame();
    DrawNode(*root_, rootFrame, 1, nullptr, ctx);
    std::vector<Node*> nodes;
    CollectActive(*root_, nodes);
    for (Node* n : nodes)
        for (auto& c : n->Components())
            if (c->enabled) {
                ctx.alpha = 1;
                ctx.worldScale = {1, 1};
                c->OnGui(ctx);
            }
    backend_->EndFrame();
}

Node* Engine::HitNode(Node& node, const NodeFrame& frame, Vec2 p) {
    if (!node.ActiveSelf() || node.IsDestroyed())
        return nullptr;
    Rect rect = node.CanvasRect(frame);
    bool clips = std::any_of(node.Components().begin(), node.Components().end(),
                             [](auto& c) { return c->enabled && c->ClipsChildren(); });
    if (!clips || rect.Contains(p)) {
        // Later siblings are drawn on top, so they are tried first, and children before the node
        // itself.
        for (size_t i = node.ChildCount(); i-- > 0;) {
            Node& child = *node.Child(i);
            if (Node* hit = HitNode(child, child.ChildFrame(frame), p))
                return hit;
        }
    }
    // A node without an enabled raycast target returns null, so the search goes on with what lies
    // beneath.
    if (rect.Contains(p))
        for (auto& c : node.Components())
            if (c->enabled && c->IsRaycastTarget())
                return &node;
    return nullptr;
}

Node* Engine::HitTest(Vec2 p) { return HitNode(*root_, root_->Frame(), p); }

Sprite Engine::LoadSprite(std::string name, const std::vector<uint8_t>& bytes, int maxSide) {
    TextureHandle h = backend_->LoadTexture(bytes, maxSide);
    if (h == 0)
        throw std::runtime_error("cannot decode the picture " + name);
    Sprite s;
    s.name = std::move(name);
    s.shape = SpriteShape::Texture;
    // Copies of the sprite share one TextureRef, which gets the token rather than the backend
    // because it may outlive the engine.
    s.texture = std::make_shared<TextureRef>(backendToken_, h);
    s.size = backend_->TextureSize(h);
    return s;
}
