#pragma once
// The scene tree as JSON for scripted runs and bug reports: every node with its
// name, path, own and hierarchy active flags, rectangle on the canvas (top-left
// origin, y down), and where present its text, colours, sprite and whether its
// button is interactable; children nested in draw order.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Backend.h"

class Engine;

nlohmann::json DumpScene(Engine& engine);
// "#RRGGBBAA"
std::string ColorToHex(Color c);
