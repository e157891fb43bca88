/*
 * Does the colour arithmetic for drawing and turns character art into palette indices. The
 * operators and mix leave channels unbounded, so sums over many samples and negative offsets keep
 * their value until clamped or toRgb8 brings them into range. Pixel art takes a separate path that
 * yields indices, not colours, and throws on malformed input.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace veltrane::assetgen {

Rgb operator+(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

Rgb operator-(Rgb a, Rgb b)
{
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}

Rgb operator*(Rgb a, double k)
{
    return {a.r * k, a.g * k, a.b * k};
}

// t is not limited: mixing 100 and 200 at t = 1.5 gives 250.
Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb clamped(Rgb c)
{
    return {std::clamp(c.r, 0.0, 255.0), std::clamp(c.g, 0.0, 255.0), std::clamp(c.b, 0.0, 255.0)};
}

Rgb8 toRgb8(Rgb c)
{
    // Clamping must come before the narrowing to a byte, which would wrap 300 round to 44.
    const Rgb k = clamped(c);
    return {std::uint8_t(std::lround(k.r)), std::uint8_t(std::lround(k.g)),
            std::uint8_t(std::lround(k.b))};
}

const std::vector<Rgb8> &standardPalette16()
{
    // The order must match StdColour, whose values are positions in this table.
    static const std::vector<Rgb8> palette = {
        {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
        {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
        {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    return palette;
}

Image<std::uint8_t> fromPixelArt(const std::vector<std::string_view> &rows,
                                 const std::vector<PixelArtKey> &key)
{
    if (rows.empty())
        throw std::logic_error("pixel art without rows");
    Image<std::uint8_t> image(int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < image.height; ++y) {
        // The first row sets the width; checking each row before reading it keeps rows[y][x] in
        // bounds.
        if (int(rows[y].size()) != image.width)
            throw std::logic_error("pixel art row " + std::to_string(y) + " has a wrong length");
        for (int x = 0; x < image.width; ++x) {
            const char symbol = rows[y][x];
            // If a symbol appears twice in the key, its first entry wins.
            const auto entry = std::find_if(key.begin(), key.end(),
                                            [symbol](PixelArtKey k) { return k.symbol == symbol; });
            if (entry == key.end())
                throw std::logic_error(std::string("pixel art uses an unknown symbol '") + symbol +
                                       "'");
            image.at(x, y) = entry->index;
        }
    }
    return image;
}

} // namespace veltrane::assetgen
