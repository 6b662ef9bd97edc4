/*
 * Builds the levels screen's node tree and hands the controller, through its view, the nodes it
 * works with. No list rows are made here: four hidden templates hang from the screen for the
 * controller to copy. Open, done and closed rows carry a ComplectView pointing at their changeable
 * parts; the download row has none. Panel buttons call the controller through lambdas holding its
 * raw pointer, and purchases and downloads then show, hide and rewrite those panels.
 */
#include "screens/levels/LevelsScene.h"

#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "engine/VerticalLayout.h"
#include "screens/common/BaseScene.h"
#include "screens/levels/ComplectView.h"
#include "core/GameHub.h"
#include "screens/levels/LevelsController.h"
#include "screens/common/Look.h"
#include "screens/levels/LevelsLook.h"
#include "screens/levels/RowExpander.h"
#include "screens/levels/TileFrame.h"
#include "ui/Fading.h"

namespace {

constexpr float ROW = LevelsController::ROW_HEIGHT;
constexpr Color CARD{255, 250, 240, 255};
constexpr Color CARD_DONE{220, 245, 226, 255};
constexpr Color CARD_CLOSED{196, 208, 226, 255};
constexpr Color TILE_BACK{30, 64, 112, 255};

// A card filling a row of the list, inset so neighbouring rows keep a gap.
Node* RowCard(Node* row, const std::string& name, Color color) {
    Node* card = row->AddChild(name);
    card->transform.Stretch(Look::MARGIN, 12, Look::MARGIN, 12);
    card->AddComponent<Image>(Sprite::Rounded("rowCard", Look::CORNER, color));
    return card;
}

Label* RowTitle(Node* parent, float rightInset) {
    Node* title = LookBuild::Text(parent, "value", "", Look::TEXT_TITLE, Look::TEXT_ON_LIGHT, "", true);
    // The card's edge lies at MARGIN, so the text starts 48 units inside it. The right inset
    // differs by row kind, to keep a long title clear of the progress or the buy button.
    title->transform.Stretch(Look::MARGIN + 48, 32, rightInset, 32);
    Label* label = title->GetComponent<Label>();
    label->align = TextAlign::Left;
    return label;
}

// The set's theme on the title's line: smaller and muted, its left edge put
// after the title's text by the controller once the title is known.
Label* RowTheme(Node* parent, float rightInset) {
    Node* theme = LookBuild::Text(parent, "value", "", Look::TEXT_BODY, Look::TEXT_MUTED, "");
    theme->transform.Stretch(Look::MARGIN + 48, 32, rightInset, 32);
    Label* label = theme->GetComponent<Label>();
    label->align = TextAlign::Left;
    label->shrinkToFit = true;   // a long theme takes two lines, then a smaller size
    return label;
}

// Pins a child of a row to the row's top 216 units (the header line).
Node* HeaderLine(Node* row, const std::string& name) {
    Node* node = row->AddChild(name);
    // Both anchors and the pivot sit on the top edge, so the line stays put while an opened row
    // grows downwards; a sizeDelta of 0 in x means the full row width.
    node->transform.anchorMin = {0, 1};
    node->transform.anchorMax = {1, 1};
    node->transform.pivot = {0.5f, 1};
    node->transform.anchoredPosition = {0, 0};
    node->transform.sizeDelta = {0, ROW};
    return node;
}

// A hidden row the controller copies, one header line high.
Node* Template(Node* screen, const std::string& name) {
    Node* row = HeaderLine(screen, name);
    row->SetActive(false);
    return row;
}

// An open set: a header with title and progress that opens the twelve tiles.
// Everything is a child of the row, so scripts reach "complectRows[i]/buttons[k]".
Node* OpenRowTemplate(Node* screen) {
    Node* row = Template(screen, "complectRowTemplate");
    auto* view = row->AddComponent<ComplectView>();
    Node* header = HeaderLine(row, "header");
    // The card belongs to the header, not to the row, so it stays one line high when the row opens
    // and the tiles appear below it.
    Node* card = RowCard(header, "card", CARD);
    card->GetComponent<Image>()->raycastTarget = false;
    // The card ignores taps, and this invisible image catches them for the header's button.
    header->AddComponent<Image>(Sprite::Plain("rowHeader", Color{0, 0, 0, 0}));
    header->AddComponent<Button>();
    Node* title = HeaderLine(row, "name");
    view->name = RowTitle(title, 260);
    view->theme = RowTheme(HeaderLine(row, "theme"), 260);
    Node* progressLine = HeaderLine(row, "progress");
    Node* progress = LookBuild::Text(progressLine, "value", "0/12", Look::TEXT_TITLE, Look::GREEN, "", true);
    progress->transform.Stretch(0, 32, Look::MARGIN + 48, 32);
    view->progress = progress->GetComponent<Label>();
    view->progress->align = TextAlign::Right;

    auto* expander = row->AddComponent<RowExpander>();
    expander->header = header;
    expander->headerHeight = ROW;
    // 1176 less the header's 216 leaves 960 for the tiles: twelve tiles at three a line make four
    // lines of 240, gaps included.
    expander->maxHeight = LevelsController::FIRST_ROW_HEIGHT;
    // Tile k stands for the zero-based level k and shows k + 1. Children are added from back to
    // front: picture, frame, number. Their images ignore taps, which therefore reach the button on
    // the tile. No position is set here, since the number of columns depends on the list's width.
    for (int k = 0; k < ComplectView::LEVELS; ++k) {
        const std::string index = std::string("[").append(std::to_string(k)).append("]");
        Node* tile = row->AddChild("buttons" + index);
        tile->AddComponent<Image>(Sprite::Rounded("tile", 20, TILE_BACK));
        view->buttons[static_cast<size_t>(k)] = tile->AddComponent<Button>();
        Node* picture = tile->AddChild("images" + index);
        picture->transform.Stretch(6, 6, 6, 6);
        auto* image = picture->AddComponent<Image>(Sprite::Rounded("noPicture", 16, TILE_BACK));
        image->raycastTarget = false;
        view->images[static_cast<size_t>(k)] = image;
        Node* frame = tile->AddChild("frames" + index);
        frame->transform.Stretch(6, 6, 6, 6);   // over the picture
        auto* frameImage = frame->AddComponent<TileFrame>(LevelsLook::FrameOpen());
        frameImage->raycastTarget = false;
        view->frames[static_cast<size_t>(k)] = frameImage;
        Node* number = tile->AddChild("number");
        number->transform.Place({0, 1}, {50, -40}, {76, 60});
        number->AddComponent<Image>(Sprite::Rounded("levelNumber", 20, Color{12, 30, 58, 210}))->raycastTarget = false;
        LookBuild::Text(number, "Text", std::to_string(k + 1), Look::TEXT_SMALL, Look::TEXT_ON_DARK, "", true);
        tile->SetActive(false);
        expander->tiles.push_back(tile);
    }
    view->expandable = expander;
    return row;
}

Node* DoneRowTemplate(Node* screen) {
    Node* row = Template(screen, "complectDoneRowTemplate");
    auto* view = row->AddComponent<ComplectView>();
    // This row has no expander, so the card can fill the row itself. Its view gets only a name and
    // a theme: code handling a copy must not count on tiles, progress or a buy button.
    RowCard(row, "card", CARD_DONE);
    view->name = RowTitle(HeaderLine(row, "name"), 200);
    view->theme = RowTheme(HeaderLine(row, "theme"), 200);
    Node* check = LookBuild::Text(HeaderLine(row, "done"), "value", "12/12", Look::TEXT_TITLE, Look::GREEN, "", true);
    check->transform.Stretch(0, 32, Look::MARGIN + 48, 32);
    check->GetComponent<Label>()->align = TextAlign::Right;
    return row;
}

Node* ClosedRowTemplate(const GameHub& hub, Node* screen) {
    Node* row = Template(screen, "complectClosedRowTemplate");
    auto* view = row->AddComponent<ComplectView>();
    RowCard(row, "card", CARD_CLOSED);
    view->name = RowTitle(HeaderLine(row, "name"), 420);
    view->theme = RowTheme(HeaderLine(row, "theme"), 420);
    // The label is a literal, while the amount charged is LevelsController::COMPLECT_PRICE; change
    // the two together.
    Node* buy = LookBuild::Button(row, "button", {1, 0.5f}, {-Look::MARGIN - 24, 0}, {320, 150}, Look::Button(),
                                  Look::ButtonPressed(), "1200", "", Look::BUTTON_NORMAL_TEXT);
    view->button = buy->GetComponent<Button>();
    // The price with the coin beside it.
    buy->Find("Text")->transform.Stretch(100, 8, 24, 8);
    // Offset 28 plus width 72 makes 100, the left inset given to the price text, so the coin does
    // not cover it.
    Node* coin = buy->AddChild("Coin");
    coin->transform.Place({0, 0.5f}, {28, 0}, {72, 72});
    auto* coinImage = coin->AddComponent<Image>(LookBuild::Picture(hub, screen->GetEngine(), "coin.png", Look::COIN));
    coinImage->raycastTarget = false;
    coinImage->preserveAspect = true;
    return row;
}

Node* DownloadRowTemplate(Node* screen) {
    Node* row = Template(screen, "downloadRowTemplate");
    Node* button = LookBuild::Button(row, "button", {0.5f, 0.5f}, {0, 0}, {1080 - 2 * Look::MARGIN, ROW - 24},
                                     Look::ButtonBlue(), Look::ButtonBluePressed(), "Download new sets", "download",
                                     Look::TEXT_ON_DARK);
    // Replaces the fixed size above, which suits a list 1080 wide, so that the button follows a
    // wider list.
    button->transform.Stretch(Look::MARGIN, 12, Look::MARGIN, 12);
    return row;
}

Node* PanelText(Node* card, const std::string& name, const std::string& text, const std::string& key, float top,
                float height, Color color = Look::TEXT_ON_LIGHT) {
    Node* node = LookBuild::Text(card, name, text, Look::TEXT_BODY, color, key);
    // Measured down from the card's top edge: top 190 with height 220 covers 190 to 410. The width
    // of -120 leaves 60 on each side, so a card 900 wide gets text 780 wide.
    node->transform.anchorMin = {0, 1};
    node->transform.anchorMax = {1, 1};
    node->transform.pivot = {0.5f, 1};
    node->transform.anchoredPosition = {0, -top};
    node->transform.sizeDelta = {-120, height};
    return node;
}

// A panel that offers to open something for coins.
Node* BuyPanel(Node* screen, const std::string& name, const std::string& titleKey, const std::string& textKey,
               std::function<void()> buy, std::function<void()> close) {
    Node* panel = LookBuild::Panel(screen, name, {900, 720}, "", titleKey);
    Node* card = panel->Find("Card");
    PanelText(card, "Text", "", textKey, 190, 220);
    Node* buyButton = LookBuild::Button(card, "buy", {0.5f, 0}, {0, 150}, {560, 150}, Look::Button(),
                                        Look::ButtonPressed(), "", "buy", Look::BUTTON_NORMAL_TEXT);
    LookBuild::OnTap(buyButton, std::move(buy));
    LookBuild::OnTap(LookBuild::CloseButton(card, "close"), std::move(close));
    return panel;
}

}  // namespace

LevelsController* BuildLevelsScene(GameHub& hub, Engine& engine) {
    Node* screen = engine.CreateNode("LevelsScreen");
    screen->transform.Stretch();
    screen->AddComponent<Image>(Sprite::Plain("background", Look::BACKGROUND));
    // Created ahead of the list and panels because the view filled in below is its member and the
    // tap handlers capture it.
    auto* controller = screen->AddComponent<LevelsController>(hub);
    LevelsView& view = controller->view;

    Node* list = screen->AddChild("levelList");
    list->transform.Stretch(0, Look::TOP_BAR_HEIGHT, 0, 0);
    view.levelList = list;
    view.scrollRect = list->AddComponent<ScrollView>();
    Node* content = list->AddChild("content");
    // The content hangs from the list's top edge and grows downwards, starting with no height. The
    // layout is told not to fit it, so the height is left to the controller (FitContentHeight).
    content->transform.anchorMin = {0, 1};
    content->transform.anchorMax = {1, 1};
    content->transform.pivot = {0.5f, 1};
    content->transform.sizeDelta = {0, 0};
    auto* layout = content->AddComponent<VerticalLayout>();
    layout->fitHeight = false;
    view.scrollRect->content = content;
    view.content = content;

    // Templates are children of the screen, not of the content, so they take no part in the list's
    // layout or scrolling.
    view.complectRowTemplate = OpenRowTemplate(screen);
    view.complectDoneRowTemplate = DoneRowTemplate(screen);
    view.complectClosedRowTemplate = ClosedRowTemplate(hub, screen);
    view.downloadRowTemplate = DownloadRowTemplate(screen);
    // The open frame is not passed on because the open row's tiles already wear it; these three
    // replace it when a level is closed, done or just bought.
    view.levelClosed = LevelsLook::FrameClosed();
    view.levelDone = LevelsLook::FrameDone();
    view.lecelOpen = LevelsLook::FrameBought();

    BaseScene::BuildTopBar(engine, screen, *controller, view, {true});

    // The handlers carry no set or level: BuyClosedLevel reads currentComplect and currentLevel at
    // the tap, so both must be set before the panel is shown. The set panel below relies on
    // currentComplect the same way.
    view.closedPanel = BuyPanel(
        screen, "closedPanel", "buyLevelTitle", "buyLevelText", [controller] { controller->BuyClosedLevel(); },
        [controller] { controller->CloseClosedLevelPanel(); });
    view.closedComplectPanel =
        BuyPanel(screen, "closedComplectPanel", "buySetTitle", "buySetText",
                 [controller] { controller->BuyClosedComplect(); }, [controller] { controller->CloseClosedComplectPanel(); });

    // Shared by both purchases: they show it when opening fails, which is before Pay runs, so the
    // text about unspent coins holds.
    Node* notOpened = LookBuild::Panel(screen, "notOpenedPanel", {900, 720}, "Cannot open", "notOpenedTitle");
    Node* notOpenedCard = notOpened->Find("Card");
    PanelText(notOpenedCard, "Text", "This could not be opened right now. Your coins were not spent.", "notOpenedText",
              190, 220);
    Node* ok = LookBuild::Button(notOpenedCard, "ok", {0.5f, 0}, {0, 150}, {440, 150}, Look::Button(),
                                 Look::ButtonPressed(), "OK", "ok", Look::BUTTON_NORMAL_TEXT);
    LookBuild::OnTap(ok, [controller] { controller->CloseNotOpenedPanel(); });
    LookBuild::OnTap(LookBuild::CloseButton(notOpenedCard, "close"), [controller] { controller->CloseNotOpenedPanel(); });
    view.notOpenedPanel = notOpened;

    Node* downloading = LookBuild::Panel(screen, "downloadingPanel", {900, 760}, "Downloading...", "downloading");
    Node* card = downloading->Find("Card");
    // A placeholder count: each download start rewrites it, as "0/2" when only two sets remain.
    view.downloaded = PanelText(card, "downloaded", "0/3", "", 180, 110)->GetComponent<Label>();
    view.downloaded->fontSize = Look::TEXT_HEADLINE;
    view.downloaded->bold = true;
    view.percentDone = PanelText(card, "percentDone", "0%", "", 300, 90, Look::TEXT_MUTED)->GetComponent<Label>();
    // Lies over the same part of the card as the percentage (290 to 440 against 300 to 390), so
    // ShowDownloadFailed shows one and hides the other.
    view.downloadFailed = PanelText(card, "failed", "The download failed. Check the connection and try again.",
                                    "downloadFailed", 290, 150, Look::ORANGE);
    view.downloadFailed->SetActive(false);
    Node* retry = LookBuild::Button(card, "retry", {0.5f, 0}, {0, 290}, {560, 140}, Look::Button(),
                                    Look::ButtonPressed(), "Try again", "downloadRetry", Look::BUTTON_NORMAL_TEXT);
    // A retry is a new batch from the sets still listed: with three listed, the first fetched and
    // the second failed, it starts at "0/2".
    LookBuild::OnTap(retry, [controller] { controller->RetryDownload(); });
    retry->SetActive(false);
    view.retryButton = retry;
    Node* cancelButton = LookBuild::Button(card, "cancel", {0.5f, 0}, {0, 120}, {560, 140}, Look::ButtonBlue(),
                                           Look::ButtonBluePressed(), "Cancel", "cancel", Look::TEXT_ON_DARK);
    // Cancelling ends the batch and hides the panel, but a transfer that still completes has its
    // set recorded.
    LookBuild::OnTap(cancelButton, [controller] { controller->CancelDownload(); });
    view.downloadingPanel = downloading;

    BaseScene::BuildPanels(engine, screen, *controller, view);
    screen->AddComponent<Fading>()->fadeSpeed = BaseScene::FADE_SPEED;
    return controller;
}
