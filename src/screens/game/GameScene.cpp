/*
 * Builds the puzzle screen's node tree in code: BuildGameScene makes the root node and its
 * controller, and the helpers hang the board, the letter strip, the panels and the enlarged
 * picture under it. What they make is handed over through GameView, which the controller draws
 * into, and taps come back through lambdas that hold the controller's pointer. Cells, separators
 * and stars are made up front and hidden, so a level shows and fills nodes instead of creating
 * them. Order matters: the view's sprites are set before the helpers that read them, and a sibling
 * added later draws over the earlier ones.
 */
#include "screens/game/GameScene.h"

#include <functional>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Mask.h"
#include "engine/Node.h"
#include "engine/VerticalLayout.h"
#include "screens/common/BaseScene.h"
#include "screens/common/BaseSounds.h"
#include "core/GameHub.h"
#include "screens/game/GameController.h"
#include "screens/common/Look.h"
#include "screens/game/GameLayout.h"
#include "screens/game/GameTutorialScene.h"
#include "ui/BoardZoom.h"
#include "ui/CrossWordCell.h"
#include "ui/Fading.h"
#include "ui/PinchZoom.h"
#include "ui/Shake.h"

namespace {

using namespace GameLayout;
constexpr Color MARK{255, 200, 61, 255};   // the separator of a many-word answer
constexpr Color WRONG{190, 24, 60, 255};   // a filled word that is not the answer
// Half of what the tap square has over the visible face, used on all four sides so that the face
// sits in the middle.
constexpr float FACE_INSET = (LETTER - LETTER_FACE) / 2;

// The node must already carry a Button, as the lookup is used unchecked. The action is taken by
// value, so it may come from a local that ends with the builder.
void OnTap(Node* node, std::function<void()> action) { node->GetComponent<Button>()->AddListener(std::move(action)); }

// Gives names such as "crosswordCells[12]", with the index counted from zero like the view's
// vectors.
std::string Indexed(const char* name, size_t i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

// Both anchors lie on the parent's bottom edge and span its width, so a width of 0 in sizeDelta
// means as wide as the parent. The pivot at the bottom makes a change of height move the upper
// edge alone.
Node* BottomStrip(Node* parent, const std::string& name, float height) {
    Node* strip = parent->AddChild(name);
    strip->transform.anchorMin = {0, 0};
    strip->transform.anchorMax = {1, 0};
    strip->transform.pivot = {0.5f, 0};
    strip->transform.sizeDelta = {0, height};
    strip->transform.anchoredPosition = {0, 0};
    return strip;
}

// `top` is the distance down from the card's upper edge, hence the minus sign in the position. The
// text is as wide as the card less 100, which leaves 50 on each side.
Node* CardText(Node* card, const std::string& name, const std::string& text, const std::string& key, float top,
               float height, float size, bool bold = false) {
    Node* node = LookBuild::Text(card, name, text, size, Look::TEXT_ON_LIGHT, key, bold);
    node->transform.anchorMin = {0, 1};
    node->transform.anchorMax = {1, 1};
    node->transform.pivot = {0.5f, 1};
    node->transform.anchoredPosition = {0, -top};
    node->transform.sizeDelta = {-100, height};
    return node;
}

// A cell pulses when its word is solved and shakes its head, squeezed one
// way and then the other, when a typed letter cannot go into it.
AnimatorController CellAnimations() {
    AnimatorController cell = AnimatorController::CrosswordCell();
    // The rule is added to the stock cell animations, so "guessed" from animateAnswers and this
    // trigger work on one animator. The last key returns the scale to {1, 1} at 0.2 s; without it
    // the cell would stay squeezed.
    cell.rules.push_back({GameController::REFUSED_TRIGGER,
                          AnimatorRule::On::Trigger,
                          {{0.05f, {1.14f, 0.9f}, 1}, {0.12f, {0.88f, 1.08f}, 1}, {0.2f, {1, 1}, 1}}});
    return cell;
}

// Stacks a card's shown children (its title first) from the top with even
// gaps, 720 wide, and makes the card as high as the stack.
void StackCard(Node* card) {
    auto* stack = card->AddComponent<VerticalLayout>();
    stack->paddingTop = 48;
    stack->paddingBottom = 64;
    stack->spacing = 32;
    // What is left of the card's width is split between the two sides: a card 900 wide gets 90 on
    // each. The width is read once here, so it has to be set before this call.
    const float side = (card->transform.sizeDelta.x - 720) / 2;
    stack->paddingLeft = side;
    stack->paddingRight = side;
}

void BuildBoard(Node* area, GameController* c, GameView& view) {
    Node* board = area->AddChild("board");
    // A starting place for the full picture height. How much room the picture gives up to the
    // cells depends on the level and the screen, so the layout may move this edge later.
    board->transform.Stretch(BOARD_MARGIN, BoardTop(PICTURE_HEIGHT), BOARD_MARGIN, BOARD_BOTTOM_EDGE);
    view.board = board;
    // The cells lie on a field that zooms and moves inside the board on a
    // grid too wide for comfortable cells (the layout decides).
    board->AddComponent<Mask>()->enabled = false;
    // Clear, so that a pinch, a drag or the wheel between cells reaches the zoom.
    board->AddComponent<Image>(Sprite::Plain("boardArea", Color{0, 0, 0, 0}));
    // Cells and separators go under the field so that they zoom and pan together; the stars below
    // hang on the board itself and stay put.
    Node* field = board->AddChild("field");
    field->transform.Stretch();
    view.boardZoom = board->AddComponent<BoardZoom>();
    view.boardZoom->field = field;
    view.shake = board->AddComponent<Shake>();
    // One cell for each place of the largest grid, whatever the level uses. They are pushed in
    // index order, so position k in the view is the node named with k.
    for (size_t k = 0; k < static_cast<size_t>(Grid::LEVEL_ROWS * Grid::LEVEL_COLS); ++k) {
        Node* cell = field->AddChild(Indexed("crosswordCells", k));
        cell->AddComponent<Image>(view.open);
        cell->AddComponent<Button>();
        // RefuseLetter finds the animator on the cell's own node while animateAnswers goes through
        // v->animator, so both must lead to this one.
        auto* animator = cell->AddComponent<Animator>(CellAnimations());
        // Taps land on the whole pitch of the cell, the gap to its neighbours
        // included (LayOutCells sizes it), so no tap between two cells is lost.
        Node* hit = cell->AddChild("hitArea");
        hit->AddComponent<Image>(Sprite::Plain("hitArea", Color{0, 0, 0, 0}));
        auto* v = cell->AddComponent<CrossWordCell>();
        Node* text = LookBuild::Text(cell, "Text", "", 48, c->buttonNormal, "", true);
        v->text = text->GetComponent<Label>();
        v->text->wrap = false;
        v->animator = animator;
        cell->SetActive(false);
        view.crosswordCells.push_back(v);
    }
    // The stars of a finished level fly out from the board's middle, over the cells.
    Node* stars = board->AddChild("celebration");
    stars->transform.Stretch();
    // Celebrate asks the node for its child count and spreads the stars evenly, so this number can
    // change without touching the effect.
    for (size_t k = 0; k < 16; ++k) {
        Node* star = stars->AddChild(Indexed("stars", k));
        // Stars with an odd index are smaller, 26 against 38; Celebrate also sends those 0.7 as
        // far, which gives an inner and an outer ring.
        star->transform.Place({0.5f, 0.5f}, {0, 0}, {k % 2 ? 26.0f : 38.0f, k % 2 ? 26.0f : 38.0f});
        auto* image = star->AddComponent<Image>(Sprite::Rounded("star", 19, k % 3 ? Look::YELLOW : Look::ORANGE));
        // The stars cross the cells as they fly, so they must not catch taps meant for what lies
        // beneath.
        image->raycastTarget = false;
    }
    // Celebrate switches the node on for the burst and off again after it; with reduced motion it
    // stays off.
    stars->SetActive(false);
    view.celebration = stars;
    // The marks draw over every cell.
    for (size_t k = 0; k < static_cast<size_t>(Grid::LEVEL_ROWS * Grid::LEVEL_COLS); ++k) {
        // There are as many separators as cells, kept in the field after them. They let taps
        // through, so a tap on a mark still reaches the cell under it.
        Node* comma = field->AddChild(Indexed("commas", k));
        auto* image = comma->AddComponent<Image>(Sprite::Rounded("comma", 8, MARK));
        image->raycastTarget = false;
        comma->SetActive(false);
        view.commas.push_back(comma);
    }
}

void BuildLetters(Engine& engine, Node* area, GameController* c, GameView& view) {
    Node* panel = BottomStrip(area, "cellPanel", CELL_PANEL_HEIGHT);
    view.cellPanel = panel;
    // The count has to agree with PuzzleState::BUTTONS, the bound that PutLetter and OnTypedText
    // use for a button's index.
    for (size_t i = 0; i < 14; ++i) {
        // Columns run from -3 to 3 around the middle: button 0 is three steps to the left, button
        // 3 is centred, and button 9 (column 2 of the second row) is one step to the left.
        const float x = (static_cast<float>(i % 7) - 3) * LETTER_STEP;
        const float y = i < 7 ? LETTER_ROW_0 : LETTER_ROW_1;
        Node* letter = panel->AddChild(Indexed("letters", i));
        letter->transform.Place({0.5f, 0}, {x, y}, {LETTER, LETTER});
        view.letters.push_back(letter->AddComponent<Button>());
        letter->AddComponent<Animator>(AnimatorController::LetterButton());
        // The button takes taps on its whole square; its face is a little smaller.
        Node* hit = letter->AddChild("hitArea");
        hit->AddComponent<Image>(Sprite::Plain("hitArea", Color{0, 0, 0, 0}));
        Node* image = letter->AddChild("Image");
        image->transform.Stretch(FACE_INSET, FACE_INSET, FACE_INSET, FACE_INSET);
        view.letterImages.push_back(image->AddComponent<Image>(view.button));
        // The letter hangs under the face and not under the button, so it moves and hides together
        // with the face.
        Node* text = LookBuild::Text(image, Indexed("letterTexts", i), "", 72, c->buttonNormal, "", true);
        view.letterTexts.push_back(text->GetComponent<Label>());
        view.letterTexts.back()->wrap = false;
    }
    // Above the letters: clear the word, and the hints.
    Node* clear = LookBuild::Button(panel, "clearButton", {0.5f, 0}, {-TOOL_X, TOOL_ROW}, {TOOL_WIDTH, TOOL_HEIGHT}, Look::ButtonBlue(),
                                    Look::ButtonBluePressed(), "Clear", "clearWord", Look::TEXT_ON_DARK);
    OnTap(clear, [c] { c->ClearAnswerText(); });
    Node* hint = LookBuild::Button(panel, "hintButton", {0.5f, 0}, {TOOL_X, TOOL_ROW}, {TOOL_WIDTH, TOOL_HEIGHT}, Look::ButtonGreen(),
                                   Look::ButtonGreenPressed(), "Hints", "hintTitle", Look::TEXT_ON_DARK);
    OnTap(hint, [c] { c->OpenHintPanel(); });

    // Takes the same strip as cellPanel, for the time when no word is chosen. Both are built at
    // full height, and which of them shows is not settled here.
    Node* click = BottomStrip(area, "clickPanel", CELL_PANEL_HEIGHT);
    view.clickPanel = click;
    Node* prompt = CardText(click, "prompt", "Tap a cell to choose a word", "tapCell", 40, 140, Look::TEXT_TITLE, true);
    // CardText colours its text for a light card; this prompt lies straight on the dark screen.
    prompt->GetComponent<Label>()->color = Look::TEXT_ON_DARK;
    Node* random = LookBuild::Button(click, "randomWordButton", {0.5f, 0}, {0, 120}, {560, 140}, Look::Button(),
                                     Look::ButtonPressed(), "Random word", "randomWord", Look::BUTTON_NORMAL_TEXT);
    OnTap(random, [c] { c->ChooseRandomWord(); });
    (void)engine;
}

void BuildPanels(Node* screen, GameController* c, GameView& view) {
    // A word solved: a toast at the top with the answer, while its cells play
    // their animation; it covers neither the board nor the letters, and taps
    // go through it.
    Node* finish = LookBuild::Panel(screen, "finishPanel", {800, 420}, "Correct!", "wordSolved");
    // The panel's own image is made clear and untouchable, and so is the card's touch below. Both
    // are needed for taps to pass: leaving either as a target would block the board for as long as
    // the toast shows.
    finish->GetComponent<Image>()->color = Color{0, 0, 0, 0};
    finish->GetComponent<Image>()->raycastTarget = false;
    // Moves the card from the panel's usual place to 8 units below the top bar and cuts its height
    // from 420 to 300.
    finish->Find("Card")->transform.Place({0.5f, 1}, {0, -(Look::TOP_BAR_HEIGHT + 8)}, {800, 300});
    finish->Find("Card")->GetComponent<Image>()->raycastTarget = false;
    view.finishAnswerText = CardText(finish->Find("Card"), "finishAnswerText", "", "", 170, 160, Look::TEXT_HEADLINE, true)
                                ->GetComponent<Label>();
    view.finishAnswerText->color = Look::GREEN;
    // An answer's length varies by level, so a long one is drawn smaller to stay within the card.
    view.finishAnswerText->shrinkToFit = true;
    view.finishPanel = finish;

    // The level solved: the title and the buttons stacked tight under it, the
    // card as high as what it shows (the doubling button comes and goes) and
    // centred on the screen.
    Node* level = LookBuild::Panel(screen, "finishLevelPanel", {900, 900}, "Level complete!", "levelCompleteTitle");
    Node* card = level->Find("Card");
    // The zero positions of these three buttons are placeholders: the stack places them in the
    // order they are added. The amounts in the captions are plain text and do not follow
    // LEVEL_REWARD or DOUBLE_REWARD, so a new reward needs new captions.
    Node* next = LookBuild::Button(card, "nextLevelButton", {0.5f, 1}, {0, 0}, {640, 150}, Look::Button(),
                                   Look::ButtonPressed(), "Collect 40", "levelCompleteCollect", Look::BUTTON_NORMAL_TEXT);
    OnTap(next, [c] { c->NextLevel(); });
    Node* twice = LookBuild::Button(card, "doubleButton", {0.5f, 1}, {0, 0}, {640, 150}, Look::ButtonVideo(),
                                    Look::ButtonVideoPressed(), "Get 80 with a video", "levelCompleteDouble",
                                    Look::TEXT_ON_DARK);
    OnTap(twice, [c] { c->DoubleReward(); });
    // Kept in the view so that the doubling offer can be shown or hidden; the stack then closes
    // the gap.
    view.doubleButton = twice;
    Node* toLevels = LookBuild::Button(card, "levelsButton", {0.5f, 1}, {0, 0}, {640, 150}, Look::ButtonBlue(),
                                       Look::ButtonBluePressed(), "Levels", "levels", Look::TEXT_ON_DARK);
    OnTap(toLevels, [c] { c->Back(); });
    StackCard(card);
    view.finishLevelPanel = level;

    // Rating, on every sixth level: the same stack of title, text and buttons.
    Node* rate = LookBuild::Panel(screen, "ratePanel", {900, 760}, "Do you like the game?", "rateTitle");
    Node* rateCard = rate->Find("Card");
    // The top of 0 has no effect on where the text ends up, since the stack sets it below the
    // title.
    CardText(rateCard, "Text", "", "rateText", 0, 200, Look::TEXT_BODY);
    Node* rateNow = LookBuild::Button(rateCard, "rateButton", {0.5f, 0}, {0, 0}, {640, 150}, Look::Button(),
                                      Look::ButtonPressed(), "Rate", "rateNow", Look::BUTTON_NORMAL_TEXT);
    OnTap(rateNow, [c] { c->RateApp(); });
    Node* later = LookBuild::Button(rateCard, "avoidRateButton", {0.5f, 0}, {0, 0}, {640, 150}, Look::ButtonBlue(),
                                    Look::ButtonBluePressed(), "Not now", "rateLater", Look::TEXT_ON_DARK);
    OnTap(later, [c] { c->AvoidRate(); });
    StackCard(rateCard);
    view.ratePanel = rate;

    // Hints.
    Node* hints = LookBuild::Panel(screen, "hintPanel", {940, 900}, "Hints", "hintTitle");
    Node* hintCard = hints->Find("Card");
    OnTap(LookBuild::CloseButton(hintCard, "closeHintPanel"), [c] { c->CloseHintPanel(); });
    // One hint's button: its node name, then the caption and the price, each as a text with its
    // key, and what a tap does.
    struct Row {
        const char* name;
        const char* key;
        const char* text;
        const char* priceKey;
        const char* price;
        std::function<void()> action;
    };
    // The prices are written out as text, while the coins taken come from the constants in
    // GameHints.cpp, so a price change touches both. RemoveLetters gets false because this is the
    // paid hint; true skips the balance check and the payment.
    const Row rows[] = {
        {"openLetterButton", "hintOpenLetter", "Open a letter", "hintOpenLetterPrice", "50 coins", [c] { c->OpenLetter(); }},
        {"removeLettersButton", "hintRemoveLetters", "Remove extra letters", "hintRemoveLettersPrice", "100 coins",
         [c] { c->RemoveLetters(false); }},
        {"guessWordButton", "hintGuessWord", "Solve the word", "hintGuessWordPrice", "200 coins",
         [c] { c->GuessTheWord(); }},
    };
    float y = -230;
    for (const Row& row : rows) {
        // The button's own caption is left empty because two texts of different size are laid over
        // it.
        Node* button = LookBuild::Button(hintCard, row.name, {0.5f, 1}, {0, y}, {800, 170}, Look::Button(),
                                         Look::ButtonPressed(), "", "", Look::BUTTON_NORMAL_TEXT);
        Node* caption = LookBuild::Text(button, "Text", row.text, Look::TEXT_BUTTON, Look::BUTTON_NORMAL_TEXT, row.key, true);
        // The insets are left, top, right and bottom. Of the button's 170 in height the caption
        // takes 10 to 100 and the price 95 to 158.
        caption->transform.Stretch(40, 10, 40, 70);
        Node* price = LookBuild::Text(button, "Price", row.price, Look::TEXT_SMALL, Look::TEXT_ON_LIGHT, row.priceKey);
        price->transform.Stretch(40, 95, 40, 12);
        OnTap(button, row.action);
        // Rows start at -230, -430 and -630; with a height of 170 that leaves 30 between them.
        y -= 200;
    }
    view.hintPanel = hints;
}

void BuildScaleView(Node* screen, GameController* c, GameView& view) {
    Node* black = screen->AddChild("backgroundBlack");
    black->transform.Stretch();
    black->AddComponent<Image>(Sprite::Plain("black", Color{0, 0, 0, 235}));
    black->SetActive(false);
    view.backgroundBlack = black;
    // Has no image and is never drawn: it stands as the measure that OpenImageScale copies to
    // scaleCanvas. Its place and size must match scaleCanvas below, or the picture would change
    // size on opening.
    Node* closeCanvas = screen->AddChild("closeCanvas");
    closeCanvas->transform.Place({0.5f, 0.5f}, {0, 0}, {1080, 1080});
    view.closeCanvas = closeCanvas;
    Node* canvas = screen->AddChild("scaleCanvas");
    canvas->transform.Place({0.5f, 0.5f}, {0, 0}, {1080, 1080});
    view.scaleCanvas = canvas;
    Node* picture = canvas->AddChild("scaleImageView");
    picture->transform.Stretch();
    auto* image = picture->AddComponent<Image>(Sprite::Plain("noPicture", Look::BACKGROUND_DEEP));
    // The canvas is square, so a wide picture is fitted inside it instead of being stretched.
    image->preserveAspect = true;
    view.scaleImage = image;
    // Must sit on the node stored as scaleImageView, where CloseImageScale looks for it to undo
    // the zoom.
    picture->AddComponent<PinchZoom>();
    picture->SetActive(false);
    view.scaleImageView = picture;
    // Hangs on the screen and not on the canvas, so zooming the picture neither moves nor enlarges
    // it, and it is added last to stay above the picture.
    Node* close = LookBuild::Button(screen, "closeScaleImage", {1, 1}, {-100, -240}, {120, 120},
                                    Sprite::Rounded("close", 60, Look::BLUE), Sprite::Rounded("closePressed", 60, Look::BLUE_PRESSED),
                                    "\u00D7", "", Look::TEXT_ON_DARK);
    OnTap(close, [c] { c->CloseImageScale(); });
    // The dark backdrop, the picture and this button start hidden and are switched together by
    // OpenImageScale and CloseImageScale.
    close->SetActive(false);
    view.closeScaleImage = close;
}

}  // namespace

GameController* BuildGameScene(GameHub& hub, Engine& engine) {
    Node* screen = engine.CreateNode("GameScreen");
    screen->transform.Stretch();
    screen->AddComponent<Image>(Sprite::Plain("background", Look::BACKGROUND));
    // Made before the rest of the tree because the helpers fill its view and their tap actions
    // capture its pointer. It is a component of the screen node, and the caller gets a plain
    // pointer to it.
    auto* controller = screen->AddComponent<GameController>(hub);
    GameView& view = controller->view;
    // BuildBoard and BuildLetters below read view.open and view.button while making their images,
    // so the sprites have to be in place by then.
    view.button = Look::Button();
    view.buttonBlue = Look::ButtonBlue();
    // The cursor stands out in orange; the rest of the word is blue.
    view.active = Sprite::Rounded("active", 14, Look::ORANGE);
    view.now = Sprite::Rounded("now", 14, Look::BLUE);
    // A filled word that is not the answer turns red, so the player sees it
    // must be changed rather than waiting for something to happen.
    view.wrong = Sprite::Rounded("wrong", 14, WRONG);
    view.locked = Look::CellLocked();
    view.open = Look::CellOpen();
    const GameSounds& sounds = GameSounds::Of(hub, engine);
    view.putLetter = sounds.letterPlaced;
    view.removeLetter = sounds.letterTaken;
    view.completeWord = sounds.wordSolved;
    view.completeLevel = sounds.levelSolved;
    view.wrongAnswer = sounds.wrong;

    Node* area = screen->AddChild("gameElements");
    // Keeps the play area between the top bar and the banner strip; the panels and the enlarged
    // picture hang on the screen instead and may cover both.
    area->transform.Stretch(0, Look::TOP_BAR_HEIGHT, 0, BANNER_STRIP);
    view.gameElements = area;

    Node* frame = area->AddChild("picture");
    frame->transform.anchorMin = {0, 1};
    frame->transform.anchorMax = {1, 1};
    frame->transform.pivot = {0.5f, 1};
    // The anchors span the area's width, so the negative width leaves one margin on each side. The
    // height is the most the picture gets.
    frame->transform.sizeDelta = {-2 * Look::MARGIN, PICTURE_HEIGHT};
    frame->transform.anchoredPosition = {0, -PICTURE_TOP};
    frame->AddComponent<Image>(Sprite::Rounded("pictureFrame", Look::CORNER, Look::BACKGROUND_DEEP));
    // The whole frame is the button, so a tap on its border opens the enlarged picture too.
    frame->AddComponent<Button>()->AddListener([controller] { controller->OpenImageScale(); });
    Node* picture = frame->AddChild("image");
    picture->transform.Stretch(PICTURE_INSET, PICTURE_INSET, PICTURE_INSET, PICTURE_INSET);
    view.image = picture->AddComponent<Image>(Sprite::Plain("noPicture", Look::BACKGROUND_DEEP));
    view.image->preserveAspect = true;

    BuildBoard(area, controller, view);
    BuildLetters(engine, area, controller, view);

    BaseScene::BuildTopBar(engine, screen, *controller, view, {.backButton = true});
    // Needs BuildTopBar to have run, as that sets view.topPanel and makes its "Row".
    Node* levelPill = view.topPanel->Find("Row")->AddChild("LevelPill");
    levelPill->transform.Place({0.5f, 0.5f}, {BaseScene::LEVEL_PILL_X, 0}, {96, BaseScene::ROW_HEIGHT});
    levelPill->AddComponent<Image>(Sprite::Rounded("levelPill", 40, Look::BLUE));
    view.topPanelText = LookBuild::Text(levelPill, "topPanelText", "", Look::TEXT_COUNTER, Look::TEXT_ON_DARK, "", true)
                            ->GetComponent<Label>();

    // From here on each group covers the ones before it: the game's panels, the enlarged picture,
    // the tutorial, and on top the common panels.
    BuildPanels(screen, controller, view);
    BuildScaleView(screen, controller, view);
    view.tutorialManager = BuildGameTutorial(screen, controller);
    BaseScene::BuildPanels(engine, screen, *controller, view);
    screen->AddComponent<Fading>();
    return controller;
}
