// The enlarged picture: an overlay with the level's picture that the player
// can zoom and pan, over any state of the screen.

#include "engine/Engine.h"
#include "engine/Node.h"
#include "screens/game/GameAdverts.h"
#include "screens/game/GameController.h"
#include "ui/PinchZoom.h"

// The frame rate rises to 60 so that zooming and dragging look smooth; CloseImageScale puts it
// back to 30.
void GameController::OpenImageScale() {
    GetNode().GetEngine().SetTargetFrameRate(60);
    HideBannerAdvert(hub);
    for (Node* n : {view.scaleImageView, view.backgroundBlack, view.closeScaleImage})
        if (n)
            n->SetActive(true);
    // closeCanvas draws nothing and holds the resting size and scale, so copying them opens the
    // picture at that size even if scaleCanvas was changed before.
    if (view.scaleCanvas && view.closeCanvas) {
        view.scaleCanvas->transform.sizeDelta = view.closeCanvas->transform.sizeDelta;
        view.scaleCanvas->transform.localScale = view.closeCanvas->transform.localScale;
    }
}

void GameController::CloseImageScale() {
    GetNode().GetEngine().SetTargetFrameRate(30);
    // A tutorial level gets no banner back, although opening asks for it to be hidden on any
    // level.
    if (!IsTutorialLevel())
        ShowBannerAdvert(hub);
    if (view.scaleImageView) {
        view.scaleImageView->SetWorldPosition({0, 0});
        // Looked up on the first close and kept in the member for later ones.
        if (!pinchZoom)
            pinchZoom = view.scaleImageView->GetComponent<PinchZoom>();
        if (pinchZoom && pinchZoom->parentObject) {
            pinchZoom->parentObject->transform.localScale = scale;
            pinchZoom->parentObject->SetWorldPosition({0, 0});
        }
    }
    for (Node* n : {view.scaleImageView, view.backgroundBlack, view.closeScaleImage})
        if (n)
            n->SetActive(false);
}
