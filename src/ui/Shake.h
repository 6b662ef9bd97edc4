#pragma once
// A short horizontal shake of a few nodes: the cells of a full word that is
// not the answer. The nodes swing left and right for SECONDS, ever less, and
// end where they started; a tap anywhere ends the shake at once, and with
// reduce motion on (core/PlayerSwitches.h) nothing moves.
//
// Each node ends exactly where it stood; a node placed anew while it shakes
// keeps its new place.

#include <vector>

#include "engine/Component.h"

class Node;

// The sideways offset (canvas units) a fraction `progress` (0..1) of the way
// through: 0 at both ends and for a progress that is not a number, never more
// than AMPLITUDE either way.
float ShakeOffset(float progress);

class Shake : public Component {
public:
    static constexpr float SECONDS = 0.3f;
    static constexpr float AMPLITUDE = 14;
    static constexpr int SWINGS = 3;   // full swings left and right

    // Shakes these nodes (they must live as long as this component's node, for
    // example its children). A shake on its way ends first. Does nothing with
    // reduce motion on or without nodes.
    void Play(const std::vector<Node*>& nodes);
    // Ends a shake on its way: every node back in its place.
    void Finish();
    bool Running() const { return running_; }

    void Update() override;
    // Going with its node, it leaves the nodes alone: they go with it.
    void OnDestroy() override { nodes_.clear(); running_ = false; }

private:
    struct Moved {
        Node* node;
        float home;    // its x without the shake
        float shown;   // the x this shake gave it last
    };
    void Apply(float offset);
    std::vector<Moved> nodes_;
    float elapsed_ = 0;
    bool running_ = false;
};
