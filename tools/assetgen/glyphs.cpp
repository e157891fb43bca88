#include "glyphs.h"

#include "shapes.h"

#include <algorithm>
#include <string_view>

namespace veltrane::assetgen {

namespace {

struct Stroke
{
    Point from, to;
};

// The marks as thick strokes in 18 x 18 glyph pixels.
struct Mark
{
    std::vector<Stroke> strokes;
    double halfWidth;
    std::uint8_t body, light, shade;
};

// Both marks are 45-degree strokes through pixel centres, three pixels wide
// at 1x, so their edges are clean stairs.
Mark markFor(GlyphKind kind)
{
    if (kind == GlyphKind::Ok)
        return {{{{2.5, 9.5}, {6.5, 13.5}}, {{6.5, 13.5}, {15.5, 4.5}}}, 1.05, Green, Lime, Green};
    return {{{{4.5, 4.5}, {13.5, 13.5}}, {{13.5, 4.5}, {4.5, 13.5}}}, 1.05, Red, Red, Maroon};
}

Image<std::uint8_t> markMask(const Mark &mark, int scale)
{
    const int size = GlyphSize * scale;
    Image<std::uint8_t> mask(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Point p{(x + 0.5) / scale, (y + 0.5) / scale};
            for (const Stroke &s : mark.strokes)
                if (distanceToSegment(p, s.from, s.to) < mark.halfWidth)
                    mask.at(x, y) = 1;
        }
    return mask;
}

bool at(const Image<std::uint8_t> &mask, int x, int y)
{
    return x >= 0 && y >= 0 && x < mask.width && y < mask.height && mask.at(x, y);
}

// The 1x marks, drawn by hand. o olive (transparent), g green, L lime,
// r red, M maroon.
// clang-format off
const std::vector<std::string_view> OkArt = {
    "oooooooooooooooooo",
    "oooooooooooooooooo",
    "oooooooooooooooooo",
    "oooooooooooooooooo",
    "ooooooooooooooLggo",
    "oooooooooooooLggoo",
    "ooooooooooooLggooo",
    "oooooooooooLggoooo",
    "ooooooooooLggooooo",
    "oLggoooooLggoooooo",
    "ooLggoooLggooooooo",
    "oooLggoLggoooooooo",
    "ooooLggggooooooooo",
    "oooooLggoooooooooo",
    "oooooooooooooooooo",
    "oooooooooooooooooo",
    "oooooooooooooooooo",
    "oooooooooooooooooo",
};
// clang-format on

// clang-format off
const std::vector<std::string_view> CancelArt = {
    "oooooooooooooooooo",
    "oooooooooooooooooo",
    "oooooooooooooooooo",
    "oooooooooooooooooo",
    "ooorrMoooooorrMooo",
    "oooorrMoooorrMoooo",
    "ooooorrMoorrMooooo",
    "oooooorrrrrMoooooo",
    "ooooooorrrMooooooo",
    "ooooooorrrMooooooo",
    "oooooorrrrrMoooooo",
    "ooooorrMoorrMooooo",
    "oooorrMoooorrMoooo",
    "ooorrMoooooorrMooo",
    "oooooooooooooooooo",
    "oooooooooooooooooo",
    "oooooooooooooooooo",
    "oooooooooooooooooo",
};
// clang-format on

const std::vector<PixelArtKey> ArtKey = {
    {'o', Olive}, {'g', Green}, {'L', Lime}, {'r', Red}, {'M', Maroon}};

// The marks redrawn at 2x by shading their stroke shape the way the pixel art
// is shaded: a light edge on the left of each row, a dark one on the right.
Image<std::uint8_t> drawMark(GlyphKind kind, int scale)
{
    const Mark mark = markFor(kind);
    const Image<std::uint8_t> mask = markMask(mark, scale);
    Image<std::uint8_t> out(mask.width, mask.height, Olive);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            if (!mask.at(x, y))
                continue;
            std::uint8_t c = mark.body;
            if (!at(mask, x - scale, y))
                c = mark.light;
            if (!at(mask, x + scale, y))
                c = mark.shade;
            out.at(x, y) = c;
        }
    return out;
}

// A disabled button shows the mark in grey with a white copy one (1x) pixel
// down and to the right, as if pressed into the button face.
Image<std::uint8_t> greyed(const Image<std::uint8_t> &normal, int scale)
{
    Image<std::uint8_t> out(normal.width, normal.height, Olive);
    for (int y = 0; y < normal.height; ++y)
        for (int x = 0; x < normal.width; ++x) {
            if (normal.at(x, y) != Olive)
                out.at(x, y) = Grey;
            else if (x >= scale && y >= scale && normal.at(x - scale, y - scale) != Olive)
                out.at(x, y) = White;
        }
    return out;
}

// The normal image on the left, the greyed one on the right.
Image<std::uint8_t> sideBySide(const Image<std::uint8_t> &normal, int scale)
{
    const Image<std::uint8_t> grey = greyed(normal, scale);
    Image<std::uint8_t> out(2 * normal.width, normal.height);
    for (int y = 0; y < normal.height; ++y)
        for (int x = 0; x < normal.width; ++x) {
            out.at(x, y) = normal.at(x, y);
            out.at(normal.width + x, y) = grey.at(x, y);
        }
    return out;
}

} // namespace

IndexedImage glyph(GlyphKind kind)
{
    const Image<std::uint8_t> normal =
        fromPixelArt(kind == GlyphKind::Ok ? OkArt : CancelArt, ArtKey);
    return {sideBySide(normal, 1), standardPalette16()};
}

QImage glyph2x(GlyphKind kind)
{
    const Image<std::uint8_t> pixels = sideBySide(drawMark(kind, 2), 2);
    const std::vector<Rgb8> &palette = standardPalette16();
    QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const Rgb8 c = palette[pixels.at(x, y)];
            image.setPixel(x, y, qRgb(c.r, c.g, c.b));
        }
    return image;
}

} // namespace veltrane::assetgen
