#pragma once
// The browser build's part of one run, made by RunApp after the engine: the
// copies of the data folder to the browser's storage, the page folder as the
// source of missing level archives, and the page's test hook
// (window.crosswordTest, see TestHook.cpp). When the game quits (back on the
// main screen) the page says so instead of freezing on the last frame.

#include <filesystem>

#include "engine/services/web/BrowserStorage.h"

class Backend;
class Engine;

class WebRun {
public:
    WebRun(Engine& engine, Backend& backend, const std::filesystem::path& assetsDir);
    ~WebRun();
    WebRun(const WebRun&) = delete;
    WebRun& operator=(const WebRun&) = delete;

    // The game loop has ended.
    void GameEnded();

private:
    BrowserStorage storage_;
};
