#pragma once
// A label bound to a text key: when it starts, and whenever its key changes, it
// shows the current language's text of that key. Before any language is loaded
// the label keeps the text it was built with (and says so in the log once).

#include <string>

#include "engine/Component.h"

class LocalizedText : public Behaviour {
public:
    LocalizedText() = default;
    explicit LocalizedText(std::string k) : key(std::move(k)) {}

    std::string key;

    void Start() override;
    void UpdateText(const std::string& newKey);

private:
    void Refresh();
};
