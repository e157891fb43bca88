// The six board tiles: light and dark marble, the same two with the knight
// token (a lit sphere), and the same two turned towards red for marked squares.
#pragma once

#include "raster.h"

#include <array>

namespace veltrane::assetgen {

constexpr int TileSize = 48;
constexpr int TileCount = 6;

// The mean colour each tile is drawn to, tile 0 to 5.
extern const std::array<Rgb8, TileCount> TileMeans;

// The strip, (288 x 48) times scale, before any colour reduction. Every scale
// averages the same fine grid of samples, so the 1x strip is exactly the 2x
// strip shrunk by two.
FloatImage drawTileStrip(int scale);

// The 1x strip with its 256-colour table, as the game loads it.
IndexedImage tileStrip256();

} // namespace veltrane::assetgen
