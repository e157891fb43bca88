// The chess knight of the game's icon: a horse's head in profile facing left,
// standing on a base of three steps, maroon with a black outline.
#pragma once

#include "raster.h"
#include "shapes.h"

#include <QImage>

namespace veltrane::assetgen {

constexpr int IconSize = 32;

// A picture in the standard 16-colour palette and which of its pixels show.
struct IconPixels
{
    IndexedImage colours;
    Image<std::uint8_t> opaque; // 1 where the knight is, 0 where it is transparent
};

// The 32 x 32 icon, from its pixel art.
IconPixels mainIcon();

// The same pixels as a transparent 32-bit image.
QImage toImage(const IconPixels &icon);

// The knight's silhouette for a size x size picture, in its pixels; the
// other sizes are drawn from it.
Outline knightOutline(int size);

// Hard-edged knight of size x size pixels with a one-pixel outline: maroon
// and black only, every pixel either opaque or fully transparent.
QImage crispKnight(int size);

// Anti-aliased knight of size x size pixels for desktop icons.
QImage smoothKnight(int size);

} // namespace veltrane::assetgen
