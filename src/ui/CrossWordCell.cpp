/*
 * Marks a cell as solved, disabling its button, and keeps a clone's pointers on its own nodes.
 */
#include "ui/CrossWordCell.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"

void CrossWordCell::setGuessed() {
    if (Button* button = GetNode().GetComponent<Button>())
        button->enabled = false;
    guessed = true;
}

void CrossWordCell::RemapReferences(const std::function<Node*(Node*)>& copyOf) {
    if (text) {
        // Label and animator may sit on other nodes, so each is looked up through its own node's
        // copy.
        Node* copy = copyOf(&text->GetNode());
        text = copy ? copy->GetComponent<Label>() : nullptr;
    }
    if (animator) {
        Node* copy = copyOf(&animator->GetNode());
        animator = copy ? copy->GetComponent<Animator>() : nullptr;
    }
}
