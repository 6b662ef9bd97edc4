/*
 * Walks the active children with a running y, pinning each to the node's top edge, then sizes the
 * node from where y ended.
 */
#include "engine/VerticalLayout.h"

#include "engine/Node.h"

void VerticalLayout::Layout() {
    Node& node = GetNode();
    float y = paddingTop;
    bool first = true;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = *node.Child(i);
        if (!child.ActiveSelf() || child.IsDestroyed())
            continue;
        if (!first)
            y += spacing;
        first = false;
        RectTransform& t = child.transform;
        // Read before the anchors change: a stretched child's height depends on them. Afterwards
        // it lies in sizeDelta.y alone, so repeated runs keep it.
        float height = t.sizeDelta.y + (t.anchorMax.y - t.anchorMin.y) * node.Size().y;
        t.anchorMin = {0, 1};
        t.anchorMax = {1, 1};
        t.pivot = {0.5f, 1};
        t.sizeDelta = {-(paddingLeft + paddingRight), height};
        t.anchoredPosition = {(paddingLeft - paddingRight) / 2, -y};
        y += height * t.localScale.y;
    }
    if (fitHeight) {
        RectTransform& own = node.transform;
        own.sizeDelta.y = y + paddingBottom - (own.anchorMax.y - own.anchorMin.y) *
                                                   (node.Parent() ? node.Parent()->Size().y : 0);
    }
}
