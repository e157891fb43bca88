/*
 * Builds the whole set of picture files in memory, pairing each relative path with bytes that a
 * drawing function drew and a writer encoded as BMP, ICO or PNG. The icon pixels are made once and
 * encoded twice, so the .ico and the 32-pixel PNG show the same knight.
 */
#include "assetgen.h"

#include "glyphs.h"
#include "imagefiles.h"
#include "knight.h"
#include "tilestrip.h"

namespace veltrane::assetgen {

namespace {

RgbImage rounded(const FloatImage &image)
{
    RgbImage out(image.width, image.height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        out.pixels[i] = toRgb8(image.pixels[i]);
    return out;
}

} // namespace

std::vector<AssetFile> makeAllAssets()
{
    const IconPixels icon = mainIcon();
    std::vector<AssetFile> files = {
        {"tiles.bmp", writeIndexedBmp(tileStrip256(), 8)},
        // The 2x strip keeps full colour: it is only ever shown, never matched to a table.
        {"tiles@2x.bmp", writeRgbBmp(rounded(drawTileStrip(2)))},
        {"veltrane.ico", writeIcon(icon.colours, icon.opaque)},
        {"veltrane@2x.png", writePng(crispKnight(2 * IconSize))},
        {"glyph_ok.bmp", writeIndexedBmp(glyph(GlyphKind::Ok), 4)},
        {"glyph_cancel.bmp", writeIndexedBmp(glyph(GlyphKind::Cancel), 4)},
        {"glyph_ok@2x.png", writePng(glyph2x(GlyphKind::Ok))},
        {"glyph_cancel@2x.png", writePng(glyph2x(GlyphKind::Cancel))},
        {"icons/veltrane-32.png", writePng(toImage(icon))},
    };
    // Size 32 is left out because the list above already holds it, taken from the hand-drawn icon.
    for (int size : {48, 64, 128, 256})
        files.push_back(
            {QStringLiteral("icons/veltrane-%1.png").arg(size), writePng(smoothKnight(size))});
    return files;
}

} // namespace veltrane::assetgen
