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

    // The generator's own steps, public for tests. Directions are "across"
    // and "down"; CanPlaceWordAt gives 0 and PlaceWordAt does nothing for any
    // other.
    int32_t CanPlaceWordAt(const std::string& word, int32_t row, int32_t col, std::string_view direction);
    void PlaceWordAt(const WordElement& word, int32_t index, int32_t row, int32_t col, std::string_view direction);
    std::optional<WordPosition> FindBestPositionForWord(const WordElement& word);
    std::string RandomDirection();
    static Grid NormalizeGrid(const Grid& grid);
    void Clear();
    // The 50 × 50 working grid as it stands, and the cells holding a letter in
    // the order they were filled.
    Grid WorkingGrid() const;
    std::vector<RowColumnPair> CellsWithLetter(const std::string& letter) const;
    bool LetterIndexEmpty() const;

    std::vector<WordElement> wordElements;     // longest first
    std::vector<WordElement> badWords;         // what the last run could not use
    int32_t tryBuildCount = 0;                 // attempt number of the last maximised run
    // Abandon a try as soon as its bounding box leaves 10 × 14 (the try would fail
    // anyway). badWords then holds the word that overflowed and those not yet placed.
    bool stopOversizedTries = false;

private:
    // The working grid is a fixed board of cells; a letter is a number (its
    // code point's place in letters_, from 1), a word a run of such numbers.
    // Nothing inside a try allocates once the first tries have sized the
    // working lists.
    struct Cell {
        uint32_t letter = 0;  // 0: empty
        int32_t across = -1, acrossLetter = 0;  // word number and letter position, -1: none
        int32_t down = -1, downLetter = 0;
    };
    using Letters = std::vector<uint32_t>;

    std::optional<Grid> Try(bool& firstWordFits);
    uint32_t LetterNumber(const std::string& letter);
    uint32_t FindLetterNumber(const std::string& letter) const;  // UINT32_MAX when never seen
    Letters Numbers(const std::vector<std::string>& letters);
    const Cell* At(int32_t row, int32_t col) const;
    int32_t CanPlace(const uint32_t* letters, int32_t length, int32_t row, int32_t col, WordDirection direction) const;
    void Place(const uint32_t* letters, int32_t length, int32_t index, int32_t row, int32_t col, WordDirection direction);
    bool FindBest(const uint32_t* letters, int32_t length, WordPosition& best);
    // Cells of the board from (top, left), rows × cols of them, into `out` from (outTop, outLeft).
    void Fill(Grid& out, int32_t top, int32_t left, int32_t rows, int32_t cols, int32_t outTop, int32_t outLeft) const;
    void SetBadWords(const std::vector<int32_t>& words);

    IRandom& shared_;
    IRandom& order_;
    std::vector<Cell> board_;                     // GRID_ROWS × GRID_COLS, row by row
    std::vector<std::string> letters_;            // letter number - 1 -> the letter
    std::vector<std::vector<int32_t>> filled_;    // letter number -> its cells, in the order filled
    std::vector<Letters> wordLetters_;            // by place in wordElements
    std::vector<std::pair<int, int32_t>> keyed_;  // a try's order of the other words
    std::vector<int32_t> pass_, nextPass_, bad_;  // places in wordElements
};
