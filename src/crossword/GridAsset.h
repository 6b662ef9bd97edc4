#pragma once
// The stored form of a Grid (a level asset): JSON whose keys are the record's
// field names. docs/grid-asset.md describes it. The run-time flags
// `highlighted` and `active` are not stored.

#include <stdexcept>
#include <string>
#include <string_view>

#include "crossword/Grid.h"

// A damaged or inconsistent asset. The message names the asset and the broken
// rule ("assets/content/0/3/en.asset: word 2 has letter positions 0, 1, 3").
class GridAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The asset's JSON text (one line, fields in declaration order).
std::string WriteGridAsset(const Grid& grid);

// A grid asset takes a few KB; a larger one is refused unread.
inline constexpr size_t MAX_GRID_ASSET_BYTES = 256 * 1024;

// Parses an asset and checks it (CheckGridInvariants; with a `level`, also
// CheckGridAgreesWithLevel). A null position, a cell with a null letter and a
// cell with an empty letter are read alike, as an empty position. Throws
// GridAssetError naming `assetName`, also for an asset larger than
// MAX_GRID_ASSET_BYTES or nested deeper than outside JSON may be.
Grid ReadGridAsset(std::string_view bytes, std::string_view assetName);
