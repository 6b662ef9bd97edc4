#pragma once
// A headless engine for tests, with helpers to build small trees.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"

struct EngineFixture : ::testing::Test {
    EngineFixture() { Log::SetQuiet(true); }
    ~EngineFixture() override { Log::SetQuiet(false); }

    HeadlessBackend backend;
    Engine engine{backend};

    // A node with a fixed size at a point of its parent (y-up anchor and offset).
    Node* Box(Node* parent, const std::string& name, Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
        Node* n = parent->AddChild(name);
        n->transform.Place(anchor, position, size);
        return n;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step();
    }
};

// Collects log lines while alive.
struct LogCapture {
    LogCapture() { id = Log::AddListener([this](bool error, std::string_view l) { lines.push_back((error ? "error: " : "") + std::string(l)); }); }
    ~LogCapture() { Log::RemoveListener(id); }
    bool Has(const std::string& prefix) const {
        for (auto& l : lines)
            if (l.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
    std::vector<std::string> lines;
    int id;
};
