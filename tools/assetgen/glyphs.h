// The two button glyphs: a green check mark (OK) and a red cross (Cancel).
// Each is 36 x 18: the normal image and, to its right, the greyed image for a
// disabled button, on olive that the button draws transparent.
#pragma once

#include "raster.h"

#include <QImage>

namespace veltrane::assetgen {

enum class GlyphKind { Ok, Cancel };

constexpr int GlyphSize = 18;

// The 36 x 18 glyph in the standard 16-colour palette, from its pixel art.
IndexedImage glyph(GlyphKind kind);

// The same glyph redrawn at twice the resolution (72 x 36).
QImage glyph2x(GlyphKind kind);

} // namespace veltrane::assetgen
