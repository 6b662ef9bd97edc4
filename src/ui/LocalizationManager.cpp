/*
 * Keeps one manager reachable through a static pointer and shares ownership of the texts it
 * answers from. Awake claims the pointer, and OnDestroy gives it up.
 */
#include "ui/LocalizationManager.h"

#include "engine/Engine.h"
#include "engine/Node.h"

LocalizationManager* LocalizationManager::instance = nullptr;

void LocalizationManager::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        // Takes the whole node, with whatever else is on it.
        GetNode().Destroy();
        return;
    }
    GetEngine().KeepAcrossLoads(&GetNode());
}

// A surplus copy going away must not clear the pointer to the manager that stays.
void LocalizationManager::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

void LocalizationManager::LoadLocalizedText(std::shared_ptr<Localization> localization) {
    localizedText_ = std::move(localization);
}

std::optional<std::string> LocalizationManager::GetLocalizedValue(const std::string& key) const {
    if (!localizedText_)
        return std::nullopt;
    const auto& texts = localizedText_->items.dictionary;
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
}
