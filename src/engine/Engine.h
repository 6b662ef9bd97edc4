#pragma once
// The engine: owns the canvas and its node tree, the registered scenes, time,
// input and the frame loop on top of one Backend. Step() runs one frame (see
// docs/engine.md for its order). Everything here runs on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/PointerRouter.h"
#include "engine/Sprite.h"

struct TimeInfo {
    float deltaTime = 0;           // scaled by timeScale
    float unscaledDeltaTime = 0;
    double time = 0;               // scaled seconds since the engine started
    double unscaledTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
};

// The screen in the terms the game's layout rules use.
struct ScreenInfo {
    int width = 0, height = 0;     // window pixels
    // The part of the window not covered by cut-outs, in pixels, measured from
    // the bottom-left corner (x, y, width, height).
    Rect safeArea;
    // Insets of the safe area in canvas units: left (x), top (y), right (w), bottom (h).
    Rect safeAreaInsets;
    Vec2 canvasSize;
};

class Engine {
public:
    static constexpr float CANVAS_WIDTH = 1080;
    static constexpr float CANVAS_MIN_HEIGHT = 1920;
    static constexpr float MAX_FRAME_SECONDS = 0.25f;

    explicit Engine(Backend& backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Backend& GetBackend() { return *backend_; }

    // The canvas root; top-level nodes are its children.
    Node& Root() { return *root_; }
    Node* CreateNode(std::string name) { return root_->AddChild(std::move(name)); }
    Vec2 CanvasSize() const { return canvasSize_; }
    const ScreenInfo& Screen() const { return screen_; }
    Vec2 CanvasToWorld(Vec2 canvasPoint) const;
    Vec2 WorldToCanvas(Vec2 worldPoint) const;

    // Scenes: a builder creates the scene's top-level nodes.
    using SceneBuilder = std::function<void(Engine&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Matches the name without regard to letter case; the load happens at the
    // end of the current frame. Throws std::out_of_range for an unknown scene.
    void LoadScene(std::string_view name);
    // Loads a scene now (start-up, tests); inside a frame it waits for the
    // frame's end, as LoadScene does.
    void LoadSceneNow(std::string_view name);
    // The registered name of the scene shown, empty before the first load.
    const std::string& ActiveScene() const { return activeScene_; }
    bool SceneLoadPending() const { return pendingScene_ >= 0; }
    // Moves the node to the top level (same world position) and keeps it alive
    // across scene loads.
    void KeepAcrossLoads(Node* node);

    // One frame.
    void Step();
    // Work run at the start of every frame, after input (services such as web
    // requests deliver their completions here).
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    TimeInfo& Time() { return time_; }
    const TimeInfo& Time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int TargetFrameRate() const { return targetFrameRate_; }
    const Input& GetInput() const { return input_; }
    void TakeKey(std::string_view key) { input_.TakeKey(key); }
    // Events handled in the next frame after the backend's own (scripted runs).
    void InjectInput(InputEvent e) { injected_.push_back(std::move(e)); }
    PointerRouter& Pointer() { return pointer_; }
    Color clearColor{0, 0, 0, 255};

    // Pictures and sounds from the bytes of an asset.
    Sprite LoadSprite(std::string name, const std::vector<uint8_t>& bytes, int maxSide = 0);
    ClipHandle LoadClip(const std::vector<uint8_t>& bytes) { return backend_->LoadClip(bytes); }

    // The topmost hittable node under a canvas point, or nullptr.
    Node* HitTest(Vec2 canvasPoint);

    // Runs f; an exception is logged as an error naming `what` and goes no further.
    void SafeCall(const std::string& what, const std::function<void()>& f);
    // The same for the per-frame calls: the message ("Update of title failed:
    // ...") is only built when something fails.
    template <typename F>
    void SafeCall(const char* what, const std::string& subject, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogFailure(what, subject, e.what());
        } catch (...) {
            LogFailure(what, subject, "unknown exception");
        }
    }
    static void LogFailure(const char* what, const std::string& subject, const char* error);

    // Work at the end of a frame, also usable by tests between frames: removes
    // destroyed nodes, then performs a pending scene load. Does nothing when
    // called from inside a frame (the frame's own end does it).
    void FinishFrame();
    // Runs every active component's Layout, children before parents.
    void ApplyLayout();
    void Draw();

    void QueueDestroy(Node* node) { destroyQueue_.push_back(node); }
    // The frame a routine started now belongs to: this one inside a frame, the
    // coming one between frames.
    int64_t RoutineFrame() const { return inFrame_ ? time_.frameCount : time_.frameCount - 1; }
    // Held while game code runs outside a frame (a routine's first steps), so a
    // load asked for there waits for the next frame's end instead of freeing
    // the node whose code is running.
    struct Busy {
        explicit Busy(Engine& e) : engine(e) { ++engine.busy_; }
        ~Busy() { --engine.busy_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        Engine& engine;
    };

private:
    struct Scene {
        std::string name;
        SceneBuilder builder;
    };
    int FindScene(std::string_view name) const;
    void UpdateScreen();
    void FlushDestroyed();
    void PerformSceneLoad(int scene);
    void CollectActive(Node& node, std::vector<Node*>& out);
    void DrawNode(Node& node, const NodeFrame& frame, float alpha, const Rect* clip, DrawContext& ctx);
    Node* HitNode(Node& node, const NodeFrame& frame, Vec2 p);

    Backend* backend_;
    std::shared_ptr<Backend*> backendToken_;
    std::unique_ptr<Node> root_;
    std::vector<Scene> scenes_;
    int pendingScene_ = -1;
    std::string activeScene_;
    std::vector<Node*> destroyQueue_;
    std::vector<InputEvent> injected_;
    std::vector<std::function<void()>> frameHooks_;
    Vec2 canvasSize_{CANVAS_WIDTH, CANVAS_MIN_HEIGHT};
    ScreenInfo screen_;
    TimeInfo time_;
    double lastSeconds_ = -1;
    int targetFrameRate_ = 60;
    bool quit_ = false;
    bool inFrame_ = false;
    bool finishing_ = false;
    int busy_ = 0;
    Input input_;
    PointerRouter pointer_;
};
