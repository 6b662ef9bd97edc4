#pragma once
// The view of one letter cell of the puzzle: its letter label, its animator
// (the puzzle fires the trigger "guessed" on it) and whether its word is solved.
// A solved cell no longer reacts to taps.

#include <functional>
#include <memory>

#include "engine/Component.h"

class Animator;
class Label;

class CrossWordCell : public Component {
public:
    Label* text = nullptr;
    Animator* animator = nullptr;
    bool guessed = false;

    void setGuessed();

    std::unique_ptr<Component> Clone() const override { return std::make_unique<CrossWordCell>(*this); }
    void RemapReferences(const std::function<Node*(Node*)>& copyOf) override;
};
