#pragma once
// The layout generator: lays a list of answer words across and down in a large
// working grid so that every word after the first crosses one already placed,
// cuts the layout to its bounding box and, when that fits 10 × 14, centres it in
// a 10 × 14 grid. docs/generator.md describes the algorithm and its random
// sources.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "crossword/Grid.h"
#include "crossword/RowColumnPair.h"
#include "crossword/WordElement.h"
#include "crossword/WordPosition.h"
#include "engine/services/Random.h"

class Crossword {
public:
    static constexpr int32_t GRID_ROWS = 50;
    static constexpr int32_t GRID_COLS = 50;
    static constexpr int32_t GRID_ROWS_MAX = 10;
    static constexpr int32_t GRID_COLS_MAX = 14;

    // `shared` chooses the first word's direction and among candidate placements
    // (the game passes its shared generator); `order` gives the other words
    // their order in every try (the game passes a clock-seeded one). Both must
    // outlive the generator. Words are taken as given: one letter per code point.
    Crossword(const std::vector<std::string>& wordsIn, IRandom& shared, IRandom& order);

    // Up to maxTries single-try runs; the first layout found is the result (null
    // when it has no crossing). Records the attempt it stopped at in tryBuildCount.
    std::optional<Grid> GetGridWithMaximizedIntersections(int32_t maxTries);
    // Up to maxTries tries; null when all fail, with badWords set. With maxTries
    // below 1, or no words, null at once and badWords empty.
    std::optional<Grid> GetGrid(int32_t maxTries);

    // The generator's own steps, public for tests.
    int32_t CanPlaceWordAt(const std::vector<std::string>& letters, int32_t row, int32_t col,
                           std::string_view direction) const;
    int32_t CanPlaceWordAt(const std::string& word, int32_t row, int32_t col, std::string_view direction) const;
    int32_t CanPlaceCharAt(const std::string& letter, int32_t row, int32_t col) const;
    void PlaceWordAt(const WordElement& word, int32_t index, int32_t row, int32_t col, std::string_view direction);
    void AddCellToGrid(const WordElement& word, int32_t index, int32_t k, int32_t row, int32_t col,
                       std::string_view direction);
    std::optional<WordPosition> FindBestPositionForWord(const WordElement& word);
    std::string RandomDirection();
    Grid MinimizeGrid(int32_t rowMin, int32_t rowMax, int32_t colMin, int32_t colMax) const;
    static Grid NormalizeGrid(const Grid& grid);
    void Clear();

    Grid grid;                                 // the 50 × 50 working grid
    std::vector<WordElement> wordElements;     // longest first
    std::vector<WordElement> badWords;         // what the last run could not use
    std::unordered_map<std::string, std::vector<RowColumnPair>> charIndex;
    int32_t tryBuildCount = 0;                 // attempt number of the last maximised run
    // Abandon a try as soon as its bounding box leaves 10 × 14 (the try would fail
    // anyway). badWords then holds the word that overflowed and those not yet placed.
    bool stopOversizedTries = false;

private:
    std::optional<Grid> Try(bool& firstWordFits);
    IRandom& shared_;
    IRandom& order_;
};
