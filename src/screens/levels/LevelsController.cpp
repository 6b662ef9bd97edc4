/*
 * Builds the scrolling list of level sets, answers taps on it and rebuilds it after a download.
 * Start insets the list, opens downloaded sets that are due, then lets BuildLevels choose the
 * rows, fill the current set's tiles and scroll to them; the inset comes first because the
 * scrolling measures the list. The progress record behind the hub decides whether a tap leads to
 * LoadGame, OnExpand or a panel. Update shows the download's progress or swaps the old rows for
 * new ones, then fits the content's height.
 */
#include "screens/levels/LevelsController.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameHub.h"
#include "core/LevelData.h"
#include "core/LevelRepair.h"
#include "core/UserDataProperties.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/Backend.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "remote/RemoteContent.h"
#include "screens/common/BaseSounds.h"
#include "screens/common/SetTheme.h"
#include "screens/levels/ComplectView.h"
#include "screens/levels/RowExpander.h"
#include "ui/LocalizationManager.h"

namespace {

// Find gives a pointer to an optional, so a set that was never recorded and one recorded without a
// value both come out as null, which the callers treat as closed.
const ComplectData* ComplectEntry(const GameHub& hub, int32_t complect) {
    if (!hub.userData || !hub.userData->complectsData)
        return nullptr;
    const auto* entry = hub.userData->complectsData->Find(complect);
    return entry && *entry ? &**entry : nullptr;
}

const LevelData* LevelEntry(const ComplectData& complect, int32_t level) {
    if (!complect.levelsData)
        return nullptr;
    const auto* entry = complect.levelsData->Find(level);
    return entry && *entry ? &**entry : nullptr;
}

// Levels 0 to 11 all opened and finished.
bool ComplectFinished(const ComplectData& complect) {
    if (!complect.levelsData)
        return false;
    // The count must be exactly 12: a set with 11 opened levels fails here, before any words are
    // looked at.
    int opened = 0;
    for (const auto& entry : *complect.levelsData)
        if (entry.value && entry.value->opened)
            ++opened;
    if (opened != LEVELS_PER_SET)
        return false;
    for (int32_t k = 0; k < LEVELS_PER_SET; ++k) {
        const LevelData* level = LevelEntry(complect, k);
        if (!level || !AllWordsSolved(*level))
            return false;
    }
    return true;
}

// Counts solved levels whether or not they are marked opened; this is the 7 in a row's "7/12".
int FinishedLevels(const ComplectData& complect) {
    int finished = 0;
    if (complect.levelsData)
        for (const auto& entry : *complect.levelsData)
            if (entry.value && AllWordsSolved(*entry.value))
                ++finished;
    return finished;
}

// Whether the archive of a downloaded set is on the device.
bool OnDevice(const GameHub& hub, int32_t set) {
    if (hub.remoteContent)
        return hub.remoteContent->IsDownloaded(std::to_string(set));
    // Without a client the archive file itself answers: set 15 is looked for as levels15 in the
    // persistent data folder. The error_code overload makes a failed check read as absent instead
    // of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(hub.platform.persistentDataPath + "/levels" + std::to_string(set), ec);
}

// An empty translation counts as missing, so the fallback serves both for a blank entry and when
// there is no manager.
std::string LocalizedText(const std::string& key, const std::string& fallback) {
    if (LocalizationManager::instance)
        if (auto text = LocalizationManager::instance->GetLocalizedValue(key); text && !text->empty())
            return *text;
    return fallback;
}

// Puts the theme's left edge after the title's text as drawn, on the same line.
void PlaceBesideTitle(Backend& backend, const Label& title, Label& theme) {
    constexpr float GAP = 28;
    // The title's text must be set before this call, since its width is measured here. Only x is
    // replaced: a title starting at 40 and drawn 200 wide puts the theme at 40 + 200 + 28 = 268.
    const float width = backend.MeasureText(title.text, title.fontSize, title.bold).x;
    RectTransform& t = theme.GetNode().transform;
    Vec2 offset = t.OffsetMin();
    offset.x = title.GetNode().transform.OffsetMin().x + width + GAP;
    t.SetOffsetMin(offset);
}

}  // namespace

void LevelsController::Start() {
    OnStart();
    GetEngine().SetTargetFrameRate(60);
    if (view.levelList) {
        // The list starts lower by half the cut-out at the top of the screen.
        const float safeY = GetEngine().Screen().safeArea.y;
        Vec2 top = view.levelList->transform.OffsetMax();
        top.y += safeY * -0.5f;
        view.levelList->transform.SetOffsetMax(top);
        // Rows never scroll under the top bar: on a cut-out the bar grows and
        // its controls may hang below it, so the list starts below them.
        const float under = TopBarBottom() - view.levelList->CanvasRect().y;
        // Canvas y grows downwards while the offset's y grows upwards, so the overlap is
        // subtracted: a bar ending at 180 over a list starting at 150 lowers the list by 30.
        if (under > 0) {
            top.y -= under;
            view.levelList->transform.SetOffsetMax(top);
        }
    }
    // Comes before BuildLevels, so that a set opened here already gets an open row and, being
    // current, is the one scrolled to.
    OpenSetsDownloadedWhileAway();
    BuildLevels();
}

void LevelsController::OnDestroy() { *alive_ = false; }

// Splits the sets the client lists into those on the device, which get rows, and the rest, which
// the download row offers. Shipped sets come first, then the downloaded ones: with 15 shipped and
// sets 15 and 17 on the device, row 16 shows set 17, so a row's index is not its set's number.
void LevelsController::CalculateRemoteContent() {
    remoteContentCount = 0;
    remoteContent.clear();
    // Ordered and without duplicates: a set found both through the client and in the progress
    // record gives one row, and the downloaded sets stand in rising order.
    std::set<int32_t> onDevice;
    const int32_t shipped = hub.data ? hub.data->complectsCount : 15;
    RemoteContent* client = hub.remoteContent.get();
    if (client)
        for (const std::string& name : client->remoteContent) {
            if (client->IsDownloaded(name))
                onDevice.insert(std::stoi(name));
            else
                remoteContent.push_back(name);
        }
    // Sets downloaded on an earlier day stay playable while the bucket cannot
    // be listed (offline, or no bucket configured).
    if (hub.userData && hub.userData->remoteContent)
        for (int32_t set : *hub.userData->remoteContent)
            if (set >= shipped && !onDevice.count(set) && OnDevice(hub, set))
                onDevice.insert(set);
    remoteContentCount = static_cast<int32_t>(onDevice.size());
    rowComplects_.clear();
    for (int32_t c = 0; c < shipped; ++c)
        rowComplects_.push_back(c);
    rowComplects_.insert(rowComplects_.end(), onDevice.begin(), onDevice.end());
}

// A recorded set that is on the device but has no progress entry is opened once all 12 levels of
// the set before it are solved. Set 15 thus waits for set 14; with 11 levels solved there, or no
// entry for set 14, it is passed over.
void LevelsController::OpenSetsDownloadedWhileAway() {
    UserData* u = hub.userData.get();
    if (!u || !u->remoteContent)
        return;
    // UpdateLevel adds to the list being read: it is copied first.
    std::vector<int32_t> sets;
    for (int32_t set : *u->remoteContent)
        sets.push_back(set);
    for (int32_t set : sets) {
        if ((u->complectsData && u->complectsData->Contains(set)) || !OnDevice(hub, set))
            continue;
        const auto* previous = u->complectsData ? u->complectsData->Find(set - 1) : nullptr;
        int solved = 0;
        if (previous && previous->has_value() && (*previous)->levelsData)
            for (const auto& level : *(*previous)->levelsData)
                if (level.value && IsLevelSolved(*level.value))
                    ++solved;
        if (solved != LEVELS_PER_SET)
            continue;
        // A set that fails to open is logged and skipped, so the sets after it still get their
        // turn and the list is still built.
        try {
            hub.UpdateLevel(std::to_string(set));   // opens it and makes it current
        } catch (const std::exception& e) {
            Log::Error(std::string("Downloaded set not opened: ") + e.what());
        }
    }
}

// The copy goes under the scrolled content with its position and scale reset, and is switched on
// here, so the template itself can stay hidden.
Node* LevelsController::MakeRow(Node* rowTemplate, const std::string& name) {
    Node* row = rowTemplate->Clone(view.content);
    row->SetName(name);
    row->transform.anchoredPosition = {0, 0};
    row->transform.localScale = {1, 1};
    row->SetActive(true);
    return row;
}

// Appends to complectRows without clearing it, so old rows must be gone first: Update calls
// DestroyLevels before a rebuild.
void LevelsController::BuildLevels() {
    CalculateRemoteContent();
    if (!view.content || !hub.userData)
        return;
    const int32_t n = static_cast<int32_t>(rowComplects_.size());
    const float listWidth = view.scrollRect ? view.scrollRect->GetNode().Size().x : 0;
    tileColumns_ = listWidth > VERY_WIDE_LIST ? 6 : listWidth > WIDE_LIST ? 4 : 3;
    firstRowHeight_ = tileColumns_ == 3 ? FIRST_ROW_HEIGHT : FIRST_ROW_HEIGHT_WIDE;
    // Six columns put the 12 tiles on two lines, and the height follows from the tile's width:
    // each line is that width over TILE_ASPECT plus a gap. ArrangeTiles takes ROW_HEIGHT and
    // TILE_TOP off again and halves the rest, which gives back the same line height.
    if (tileColumns_ == 6) {
        const float tile = (listWidth - 2 * TILE_MARGIN - 5 * TILE_GAP) / 6;
        firstRowHeight_ = ROW_HEIGHT + TILE_TOP + 2 * (tile / TILE_ASPECT + TILE_GAP);
    }
    // One row counts at its open height and the others at ROW_HEIGHT. With 15 sets and nothing to
    // download, m is 14 beside the open row; a download row makes 16 rows in all, so m is 15.
    const int32_t m = remoteContent.empty() ? n - 1 : n;
    builtHeight_ = static_cast<float>(m) * ROW_HEIGHT + firstRowHeight_;
    view.content->transform.sizeDelta = {0, builtHeight_};

    const std::string title = LocalizedText("levelComplect", "Set ");
    Node* target = nullptr;
    for (int32_t index = 0; index < n; ++index) {
        const int32_t c = rowComplects_[static_cast<size_t>(index)];
        const std::string name = "complectRows[" + std::to_string(index) + "]";
        const ComplectData* entry = ComplectEntry(hub, c);
        Node* row = nullptr;
        // A set without an entry counts as closed. A finished set's row gets neither tiles nor
        // listeners below, so among the sets only one still in play can become the scroll target.
        if (!entry || !entry->opened) {
            row = MakeRow(view.complectClosedRowTemplate, name);
        } else if (ComplectFinished(*entry)) {
            row = MakeRow(view.complectDoneRowTemplate, name);
        } else {
            row = MakeRow(view.complectRowTemplate, name);
        }
        complectRows.push_back(row);
        ComplectView* rowView = row->GetComponent<ComplectView>();
        if (!rowView)
            continue;
        if (rowView->name)
            rowView->name->text = title + std::to_string(c + 1);
        if (rowView->theme) {
            rowView->theme->text = SetTheme(c);
            if (rowView->name)
                PlaceBesideTitle(GetEngine().GetBackend(), *rowView->name, *rowView->theme);
        }
        if (!entry || !entry->opened) {
            if (rowView->button) {
                Button* button = rowView->button;
                button->RemoveAllListeners();
                // The panel opens without arguments, so the tapped button and its set are stored
                // in fields first.
                button->AddListener([this, button, c] {
                    currentButton = button;
                    currentComplect = c;
                    OpenClosedComplectPanel();
                });
            }
        } else if (!ComplectFinished(*entry)) {
            if (rowView->progress)
                rowView->progress->text = std::to_string(FinishedLevels(*entry)) + "/12";
            ArrangeTiles(*rowView, tileColumns_);
            if (RowExpander* expandable = rowView->expandable) {
                expandable->maxHeight = firstRowHeight_;
                if (c == CurrentComplect(*hub.userData)) {
                    // Opened before the listener is added, so this does not run OnExpand with its
                    // tap sound. Only the current set is filled now, because Picture loads from
                    // the current set's archive alone; the other rows are filled when they are
                    // expanded.
                    expandable->SetExpanded(true);
                    target = row;
                    FillLevelTiles(*rowView, c);
                }
                expandable->AddListener([this, rowView, c](bool) { OnExpand(*rowView, c); });
            }
        }
    }
    if (!remoteContent.empty() && view.downloadRowTemplate) {
        downloadButton = MakeRow(view.downloadRowTemplate, "downloadRow");
        if (auto* button = downloadButton->GetComponentInChildren<Button>()) {
            button->RemoveAllListeners();
            button->AddListener([this] { DownloadContent(); });
        }
        // When the current set is closed or finished, the list goes to the download row instead;
        // with neither, SnapTo gets null and leaves the list where it is.
        if (!target)
            target = downloadButton;
    }
    SnapTo(target);
}

void LevelsController::ArrangeTiles(ComplectView& row, int columns) const {
    // The tiles fill the open row below its header: `columns` across, as many
    // lines as needed, each line the same share of the row's open height.
    const int lines = (LEVELS_PER_SET + columns - 1) / columns;
    // The line count is rounded up: 12 tiles take 4 lines in three columns, 3 in four and 2 in
    // six.
    const float lineHeight = (firstRowHeight_ - ROW_HEIGHT - TILE_TOP) / static_cast<float>(lines);
    constexpr float margin = TILE_MARGIN, gap = TILE_GAP;
    for (int k = 0; k < LEVELS_PER_SET; ++k) {
        if (!row.buttons[static_cast<size_t>(k)])
            continue;
        RectTransform& t = row.buttons[static_cast<size_t>(k)]->GetNode().transform;
        const float col = static_cast<float>(k % columns), line = static_cast<float>(k / columns);
        const float share = 1.0f / static_cast<float>(columns);
        t.anchorMin = {col * share, 1};
        t.anchorMax = {(col + 1) * share, 1};
        t.pivot = {0.5f, 1};
        // Outer columns keep the list's margin; inner gaps are split between neighbours.
        const float left = col == 0 ? margin : gap / 2, right = col == static_cast<float>(columns - 1) ? margin : gap / 2;
        // The anchors already give the width, so sizeDelta only takes the two side spaces off. In
        // an outer column these differ, and the tile's centre moves by half the difference to keep
        // both.
        t.sizeDelta = {-(left + right), lineHeight - gap};
        t.anchoredPosition = {(left - right) / 2, -(ROW_HEIGHT + line * lineHeight)};
    }
}

// Gives an empty sprite when the set is not current, its archive is not loaded or the picture
// fails to load; the tile then keeps the picture it has. The kept sprites are searched before the
// archive, so pictures loaded earlier still show after another set became current. The archive
// check reads userData, which both callers of FillLevelTiles make sure is there.
Sprite LevelsController::Picture(int32_t complect, int32_t level) {
    const auto key = std::make_pair(complect, level);
    if (auto it = pictures_.find(key); it != pictures_.end())
        return it->second;
    Sprite sprite;
    const AssetArchive* archive = hub.gameState ? hub.gameState->currentLevelAssets.get() : nullptr;
    if (archive && archive->IsLoaded() && CurrentComplect(*hub.userData) == complect) {
        const std::string name = LevelPictureName(complect, level);
        try {
            sprite = GetEngine().LoadSprite(name, archive->LoadBytes(name), THUMBNAIL_SIDE);
        } catch (const std::exception& e) {
            Log::Error(std::string("Level picture not shown: ") + e.what());
        }
    }
    if (sprite.IsEmpty())
        return sprite;   // not kept: the set's archive may load later in this visit
    pictures_[key] = sprite;
    return sprite;
}

void LevelsController::FillLevelTiles(ComplectView& row, int32_t complect) {
    const ComplectData* entry = ComplectEntry(hub, complect);
    for (int32_t k = 0; k < LEVELS_PER_SET; ++k) {
        const size_t i = static_cast<size_t>(k);
        if (row.images[i]) {
            Sprite picture = Picture(complect, k);
            if (!picture.IsEmpty())
                row.images[i]->sprite = picture;
        }
        Button* button = row.buttons[i];
        Image* frame = row.frames[i];
        if (!button)
            continue;
        // The tiles are filled again on later expansions; without this, listeners would pile up
        // and one tap would call LoadGame several times. A finished level gets no new one, so its
        // tap does nothing.
        button->RemoveAllListeners();
        const LevelData* level = entry ? LevelEntry(*entry, k) : nullptr;
        // An opened level without any word status is not taken as done, whatever AllWordsSolved
        // says of it; it falls to the branch that starts it.
        const bool hasWords = level && level->wordsStatus && !level->wordsStatus->Empty();
        if (level && level->opened && hasWords && AllWordsSolved(*level)) {
            if (frame)
                frame->sprite = view.levelDone;
        } else if (level && level->opened) {
            button->AddListener([this, complect, k] { LoadGame(complect, k); });
        } else {
            if (frame)
                frame->sprite = view.levelClosed;
            // Nothing is loaded for a closed level: the tap only stores which tile it was and
            // opens the panel.
            button->AddListener([this, complect, k, button, frame] {
                currentComplect = complect;
                currentLevel = k;
                currentButton = button;
                currentFrame = frame;
                OpenClosedLevelPanel();
            });
        }
    }
}

// The set is made current before its tiles are filled, because Picture loads only for the current
// set; the other way round, a set expanded for the first time would keep the template's pictures.
void LevelsController::OnExpand(ComplectView& row, int32_t complect) {
    if (!hub.userData)
        return;
    GameSounds::Play(hub, GetEngine(), GameSound::Tap);
    SetCurrentComplect(hub, complect);
    FillLevelTiles(row, complect);
}

// Scrolls once: noSnap is set at the end and turns later calls away while it stays set, so the
// rebuild after a download does not move the list.
void LevelsController::SnapTo(Node* target) {
    if (!target || noSnap || !view.content || !view.levelList)
        return;
    // The rows have only just been made, so the layout must run before their rectangles are
    // measured.
    GetEngine().ApplyLayout();
    // The target row's top comes to rest at the top of the list: the row is in
    // view whole and no row above it is cut by the list's edge. Where the list
    // cannot scroll that far, it stops at the top of a row above the target
    // that still leaves the target in view, and only failing that at its end.
    const Rect list = view.levelList->CanvasRect();
    const Rect content = view.content->CanvasRect();
    const float reach = std::max(0.0f, content.h - list.h);
    const float scrolled = list.y - content.y;
    const Rect row = target->CanvasRect();
    float offset = row.y - content.y;
    // Say the content is 3000 high and the list 1000, so reach is 2000, and the target spans 2300
    // to 2600. A row above it qualifies with its top between 1599.5 and 2000; of tops at 1700 and
    // 1900, 1900 wins. The extra half unit absorbs rounding.
    if (offset > reach) {
        const float bottom = row.y + row.h - content.y;
        std::optional<float> best;
        for (size_t i = 0; i < view.content->ChildCount(); ++i) {
            Node* above = view.content->Child(i);
            if (above == target)
                break;
            if (!above->ActiveSelf() || above->IsDestroyed())
                continue;
            const float top = above->CanvasRect().y - content.y;
            if (top <= reach && bottom - top <= list.h + 0.5f && (!best || top > *best))
                best = top;
        }
        offset = best.value_or(reach);
    }
    // The content already stands scrolled units above the list's top, so only the difference is
    // added; a greater y moves the content up.
    view.content->transform.anchoredPosition.y += offset - scrolled;
    GetEngine().ApplyLayout();
    noSnap = true;
}

// The vector is emptied at once, so that FitContentHeight does not go over destroyed rows. The
// download row is not in it and is destroyed by Update.
void LevelsController::DestroyLevels() {
    for (Node* row : complectRows)
        row->Destroy();
    complectRows.clear();
}

// builtHeight_ allows for one open row. A second one adds firstRowHeight_ minus ROW_HEIGHT, and
// then the sum of the rows' present heights takes over; with every row collapsed, builtHeight_
// remains the lower limit.
void LevelsController::FitContentHeight() {
    if (!view.content)
        return;
    float stacked = 0;
    for (Node* row : complectRows)
        if (!row->IsDestroyed())
            stacked += row->transform.sizeDelta.y;
    if (downloadButton && !downloadButton->IsDestroyed())
        stacked += downloadButton->transform.sizeDelta.y;
    view.content->transform.sizeDelta.y = std::max(builtHeight_, stacked);
}

void LevelsController::Update() {
    OnUpdate();
    if (downloading) {
        if (view.downloaded)
            view.downloaded->text = std::to_string(downloadResult) + "/" + std::to_string(downloadCount);
        if (view.percentDone)
            view.percentDone->text =
                std::to_string(hub.remoteContent ? hub.remoteContent->percentDone() : 0) + "%";
    } else if (downloaded) {
        if (downloadButton)
            downloadButton->Destroy();
        // Reset before the rebuild, since BuildLevels makes a new download row only while sets are
        // left to fetch, and FitContentHeight reads this pointer afterwards.
        downloadButton = nullptr;
        DestroyLevels();
        BuildLevels();
        // Cleared so that one finished download causes one rebuild and not one per frame.
        downloaded = false;
    }
    FitContentHeight();
}

void LevelsController::OpenClosedLevelPanel() {
    PlayButtonSound();
    if (view.closedPanel)
        view.closedPanel->SetActive(true);
}

// The stored set, level, button and frame outlive the panel; the next tap on a closed level
// overwrites them.
void LevelsController::CloseClosedLevelPanel() {
    PlayButtonSound();
    if (view.closedPanel)
        view.closedPanel->SetActive(false);
}

void LevelsController::OpenClosedComplectPanel() {
    PlayButtonSound();
    if (view.closedComplectPanel)
        view.closedComplectPanel->SetActive(true);
}

void LevelsController::CloseClosedComplectPanel() {
    PlayButtonSound();
    if (view.closedComplectPanel)
        view.closedComplectPanel->SetActive(false);
}

// The set is made current before the level is chosen within it, and when the set fails the level
// is not tried.
void LevelsController::LoadGame(int32_t complect, int32_t level) {
    PlayButtonSound();
    if (!hub.userData)
        return;
    // A level whose set or asset cannot be loaded is not started.
    if (!SetCurrentComplect(hub, complect) || !SetCurrentLevelOfComplect(hub, level)) {
        Log::Error("Level " + std::to_string(level) + " of set " + std::to_string(complect) + " cannot be started");
        // Saved on failure too: the set may already have become current when only its level could
        // not be loaded.
        hub.SaveUserData();
        return;
    }
    hub.SaveUserData();
    LoadScene(GAME_SCENE);
}

void LevelsController::Back() {
    PlayButtonSound();
    LoadScene(MAIN_SCENE);
}

// Closes at most one panel per call, the base class's first, and returns false when none was
// showing. The downloading panel goes through CancelDownload rather than just being hidden.
bool LevelsController::CloseTopPanel() {
    if (BaseControllerCore::CloseTopPanel())
        return true;
    auto shows = [](const Node* n) { return n && n->ActiveSelf(); };
    if (shows(view.downloadingPanel))
        CancelDownload();
    else if (shows(view.notOpenedPanel))
        CloseNotOpenedPanel();
    else if (shows(view.closedComplectPanel))
        CloseClosedComplectPanel();
    else if (shows(view.closedPanel))
        CloseClosedLevelPanel();
    else
        return false;
    return true;
}
