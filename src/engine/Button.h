#pragma once
// A button: runs its tap listeners when the pointer goes down and up on it.
// Only an active, interactable, enabled button is tapped; a non-interactable one
// still takes the pointer (nothing under it is tapped) and its pointer events
// still reach the other components of its node (a press animation checks
// IsInteractable itself). Listeners are not copied by Node::Clone.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"

class Button : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    // Runs the listeners in the order they were added, if the button is
    // interactable; a listener may add or remove listeners.
    void Click();

    bool IsRaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void OnPointerClick(const PointerEvent&) override { Click(); }
    std::unique_ptr<Component> Clone() const override;

private:
    // Shared so a listener removed while the listeners run stays alive until it
    // returns, and a listener's own state is the one kept.
    std::vector<std::pair<int, std::shared_ptr<std::function<void()>>>> listeners_;
    int nextId_ = 1;
};
