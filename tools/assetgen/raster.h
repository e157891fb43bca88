// Plain pixel containers shared by every drawing in the generator. Colours are
// kept as doubles while drawing and become bytes only when a file is written.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace veltrane::assetgen {

struct Rgb
{
    double r = 0, g = 0, b = 0;
};

Rgb operator+(Rgb a, Rgb b);
Rgb operator-(Rgb a, Rgb b);
Rgb operator*(Rgb a, double k);
Rgb mix(Rgb a, Rgb b, double t); // t = 0 gives a, t = 1 gives b
Rgb clamped(Rgb c);              // each channel into 0..255

struct Rgb8
{
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb8, Rgb8) = default;
};

Rgb8 toRgb8(Rgb c); // rounds to nearest, clamps to 0..255

template <typename Pixel> struct Image
{
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // row by row from the top

    Image() = default;
    Image(int w, int h, Pixel fill = {}) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    Pixel &at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const Pixel &at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

using FloatImage = Image<Rgb>;
using RgbImage = Image<Rgb8>;

// Pixels as indices into a colour table, as in a palette BMP or an icon.
struct IndexedImage
{
    Image<std::uint8_t> indices;
    std::vector<Rgb8> palette;
};

// The standard 16-colour Windows palette, in its usual index order.
enum StdColour : std::uint8_t {
    Black = 0,
    Maroon = 1,
    Green = 2,
    Olive = 3,
    Navy = 4,
    Purple = 5,
    Teal = 6,
    Silver = 7,
    Grey = 8,
    Red = 9,
    Lime = 10,
    Yellow = 11,
    Blue = 12,
    Fuchsia = 13,
    Aqua = 14,
    White = 15
};
const std::vector<Rgb8> &standardPalette16();

// A picture written as one string per row, one character per pixel; key maps
// each character to its palette index. Every row must have the same length.
struct PixelArtKey
{
    char symbol;
    std::uint8_t index;
};
Image<std::uint8_t> fromPixelArt(const std::vector<std::string_view> &rows,
                                 const std::vector<PixelArtKey> &key);

} // namespace veltrane::assetgen
