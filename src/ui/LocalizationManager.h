#pragma once
// The one live localisation manager: holds the current language's texts and
// answers labels and code that ask for the text of a key. The first manager
// made in a run stays (kept across scene loads); the copies that come with
// later loads of the same scene remove themselves.

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "ui/Localization.h"

class LocalizationManager : public Behaviour {
public:
    static LocalizationManager* instance;

    void Awake() override;
    void OnDestroy() override;

    // Makes the asset's map the current one (the asset's own map, not a copy).
    void LoadLocalizedText(std::shared_ptr<Localization> localization);
    // nullopt before any language was loaded; "" for a key the texts lack.
    std::optional<std::string> GetLocalizedValue(const std::string& key) const;

private:
    std::shared_ptr<Localization> localizedText_;
};
