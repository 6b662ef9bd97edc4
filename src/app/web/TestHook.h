#pragma once
// What the page's test hook reads (window.crosswordTest in web/index.html; the
// browser tests use it): the scene dump that scripted runs use, the mapping of
// canvas units to the page canvas's pixels, and whether the first scene has
// been shown. The exported C functions live in TestHook.cpp.

class Backend;
class Engine;

// nullptr, nullptr: the run is over and the hook answers nothing.
void InstallTestHook(Engine* engine, Backend* backend);
