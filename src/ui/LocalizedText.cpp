/*
 * Asks the live manager for the key's text and writes it to the label on the same node, at start
 * and on a key change.
 */
#include "ui/LocalizedText.h"

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "ui/LocalizationManager.h"

void LocalizedText::Start() { Refresh(); }

void LocalizedText::UpdateText(const std::string& newKey) {
    key = newKey;
    Refresh();
}

void LocalizedText::Refresh() {
    std::optional<std::string> text;
    if (LocalizationManager::instance)
        text = LocalizationManager::instance->GetLocalizedValue(key);
    // Empty when there is no manager or it has no texts; an unknown key gives "" and blanks the
    // label.
    if (!text) {
        Log::Info("Localization manager has not loaded yet");
        return;
    }
    if (Label* label = GetNode().GetComponent<Label>())
        label->text = *text;
}
