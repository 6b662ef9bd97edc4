#pragma once
// The levels screen: every reachable set as one row of a scroll list - closed
// sets with their buy button, open sets with their twelve level tiles, and
// finished sets - plus a row that downloads further sets from the bucket in
// batches of up to three. From here the player starts any open level and buys
// closed levels (300 coins) and sets (1200 coins). docs/levels-screen.md
// describes the rows, the batch and the decisions taken.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Sprite.h"
#include "rules/Economy.h"
#include "screens/common/BaseController.h"
#include "screens/levels/LevelsView.h"

class Button;
class ComplectView;
class Image;
class Node;

class LevelsController : public BaseController<LevelsView> {
public:
    using BaseController<LevelsView>::BaseController;

    static constexpr int LEVEL_PRICE = Economy::LEVEL_PRICE;
    static constexpr int COMPLECT_PRICE = Economy::SET_PRICE;
    static constexpr int BATCH_MAX = 3;
    static constexpr float ROW_HEIGHT = 216;
    static constexpr float FIRST_ROW_HEIGHT = 1176;
    static constexpr float FIRST_ROW_HEIGHT_WIDE = 936;
    static constexpr float WIDE_LIST = 1400;
    // A list this wide (a window turned sideways) has six tiles a line, each
    // as high as its width keeps the pictures' shape.
    static constexpr float VERY_WIDE_LIST = 2400;
    static constexpr float TILE_ASPECT = 1.55f;   // a tile's width to its height on a phone
    static constexpr float TILE_MARGIN = 28, TILE_GAP = 24, TILE_TOP = 12;
    static constexpr int THUMBNAIL_SIDE = 512;   // pictures are decoded at most this large

    // ---- state (lives as long as the scene) ----
    std::vector<std::string> remoteContent;   // listed sets not downloaded yet, in order
    int32_t remoteContentCount = 0;           // listed or recorded sets already downloaded
    int32_t currentLevel = 0;
    int32_t currentComplect = 0;
    Button* currentButton = nullptr;
    Image* currentFrame = nullptr;
    int32_t downloadResult = 0;
    int32_t downloadCount = 3;
    bool downloading = false;
    bool cancel = false;
    bool downloaded = false;
    bool noSnap = false;
    Node* downloadButton = nullptr;           // the download row, while it exists
    std::vector<Node*> complectRows;
    bool downloadFailed = false;              // the last download of the batch failed

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- the list ----
    void CalculateRemoteContent();
    // Opens the sets downloaded while this screen was closed that a completion
    // here would have opened (the set before them is complete); at start.
    void OpenSetsDownloadedWhileAway();
    void BuildLevels();
    void DestroyLevels();
    void SnapTo(Node* target);
    // The set numbers shown, one row each: the shipped sets, then the downloaded ones.
    const std::vector<int32_t>& RowComplects() const { return rowComplects_; }
    // Height of the content as built (before rows are opened or closed).
    float BuiltContentHeight() const { return builtHeight_; }

    // ---- controls ----
    void BuyClosedLevel();
    void CloseClosedLevelPanel();
    void BuyClosedComplect();
    void CloseClosedComplectPanel();
    void CloseNotOpenedPanel();
    void CancelDownload();
    void RetryDownload();
    void DownloadContent();
    void DownloadContent(int32_t complect);
    void OpenClosedLevelPanel();
    void OpenClosedComplectPanel();
    void LoadGame(int32_t complect, int32_t level);
    void Back() override;
    // The back key closes the common panels, then the buy panels and the
    // not-opened message; on the
    // downloading panel it cancels the batch, as its cancel button does.
    bool CloseTopPanel() override;

private:
    Node* MakeRow(Node* rowTemplate, const std::string& name);
    void FillLevelTiles(ComplectView& row, int32_t complect);
    void OnExpand(ComplectView& row, int32_t complect);
    void ArrangeTiles(ComplectView& row, int columns) const;
    Sprite Picture(int32_t complect, int32_t level);
    void StartBatchDownload();
    void SuccessDownload(const std::string& complect, int batch);
    void FailedDownload(int batch);
    void ShowDownloadFailed(bool failed);
    void FitContentHeight();

    std::vector<int32_t> rowComplects_;
    float builtHeight_ = 0;
    float firstRowHeight_ = FIRST_ROW_HEIGHT;
    int tileColumns_ = 3;
    int batch_ = 0;   // the download batch running now; completions of older ones only record their set
    std::map<std::pair<int32_t, int32_t>, Sprite> pictures_;   // decoded once per visit
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
