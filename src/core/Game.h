#pragma once
// `Game`: the start-up object of the main scene. On the first start of the
// main scene, and again after every change of language, it runs the
// initialisation routine across frames (GameStartup.cpp) on the services of
// its hub (core/GameHub.h), then shows the main screen in place of the
// loading screen.

#include <memory>
#include <vector>

#include "core/GameData.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class GameHub;
class Node;
struct Localization;

class Game : public Behaviour {
public:
    static constexpr const char* CONTENT_PATH = "assets/content/";
    static constexpr const char* JPG = ".jpg";
    static constexpr const char* MAIN_SCENE = "Main";
    static constexpr const char* LANG_KEY = "lang";
    static constexpr const char* LANG_NUMBER_KEY = "langNumber";
    static constexpr const char* AGREEMENT_KEY = "agreementAccepted";

    // ---- fields of the start-up object, set by the scene ----
    GameHub* hub = nullptr;
    Node* main = nullptr;
    Node* loading = nullptr;
    std::vector<std::shared_ptr<Localization>> localizationsData;
    GameData gameData;

    void Start() override;

    // Steps of the initialisation routine (GameStartup.cpp).
    Routine InitRoutine();
    bool InitLocalization();
};
