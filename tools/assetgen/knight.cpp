#include "knight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace veltrane::assetgen {

namespace {

// The steps of the base, bottom to top, in icon pixels. The top edge of each
// step is a black line across the base.
struct Step
{
    double left, right, top, bottom;
};
constexpr Step Steps[3] = {{4, 28, 27, 31}, {6, 26, 24, 27}, {8, 24, 21, 24}};

constexpr Point Eye{11.6, 8.6};
constexpr double EyeRadius = 0.75;

const QRgb MaroonArgb = qRgba(128, 0, 0, 255);
const QRgb BlackArgb = qRgba(0, 0, 0, 255);

// The 32 x 32 icon, drawn by hand after the outline below: M maroon,
// # black, . transparent.
// clang-format off
const std::vector<std::string_view> IconArt = {
    "................................",
    "................................",
    "..............##................",
    "..............#M#...............",
    ".............#MMM#..............",
    "...........##MMMMM##............",
    "..........#MMMMMMMMM#...........",
    ".........#MMMMMMMMMMM#..........",
    "........#MM#MMMMMMMMM#..........",
    ".......#MMMMMMMMMMMMMM#.........",
    "......#MMMMMMMMMMMMMMM#.........",
    ".....#MMMMMMMMMMMMMMMM#.........",
    "...##MMMMMMMMMMMMMMMMM#.........",
    "...#MMMMMMMM##MMMMMMMM#.........",
    "...#MMMMMM##..#MMMMMMM#.........",
    "...##MMM##...#MMMMMMMM#.........",
    ".....###....#MMMMMMMMM#.........",
    "...........#MMMMMMMMMM#.........",
    "..........#MMMMMMMMMMM#.........",
    "..........#MMMMMMMMMMM#.........",
    "..........#MMMMMMMMMM#..........",
    "........################........",
    "........#MMMMMMMMMMMMMM#........",
    "........#MMMMMMMMMMMMMM#........",
    "......####################......",
    "......#MMMMMMMMMMMMMMMMMM#......",
    "......#MMMMMMMMMMMMMMMMMM#......",
    "....########################....",
    "....#MMMMMMMMMMMMMMMMMMMMMM#....",
    "....#MMMMMMMMMMMMMMMMMMMMMM#....",
    "....########################....",
    "................................",
};
// clang-format on

// The base of a size x size knight, on whole pixels so that its edges and
// lines stay sharp at every size.
std::array<Step, 3> stepsFor(int size)
{
    const double k = double(size) / IconSize;
    std::array<Step, 3> steps{};
    for (int i = 0; i < 3; ++i)
        steps[i] = {std::round(Steps[i].left * k), std::round(Steps[i].right * k),
                    std::round(Steps[i].top * k), std::round(Steps[i].bottom * k)};
    return steps;
}

} // namespace

IconPixels mainIcon()
{
    // '.' maps to black too: an icon's transparent pixels are black in its colour image.
    IconPixels icon;
    icon.colours = {fromPixelArt(IconArt, {{'.', Black}, {'#', Black}, {'M', Maroon}}),
                    standardPalette16()};
    icon.opaque = fromPixelArt(IconArt, {{'.', 0}, {'#', 1}, {'M', 1}});
    return icon;
}

QImage toImage(const IconPixels &icon)
{
    const Image<std::uint8_t> &indices = icon.colours.indices;
    QImage image(indices.width, indices.height, QImage::Format_ARGB32);
    for (int y = 0; y < indices.height; ++y)
        for (int x = 0; x < indices.width; ++x) {
            const Rgb8 c = icon.colours.palette[indices.at(x, y)];
            image.setPixel(x, y,
                           icon.opaque.at(x, y) ? qRgba(c.r, c.g, c.b, 255) : qRgba(0, 0, 0, 0));
        }
    return image;
}

Outline knightOutline(int size)
{
    const double k = double(size) / IconSize;
    auto at = [k](double x, double y) { return Point{x * k, y * k}; };
    const auto [bottom, middle, top] = stepsFor(size);

    Outline o({bottom.left, bottom.bottom});
    o.lineTo({bottom.left, bottom.top})
        .lineTo({middle.left, middle.bottom})
        .lineTo({middle.left, middle.top})
        .lineTo({top.left, top.bottom})
        .lineTo({top.left, top.top})
        .lineTo({10.2 * k, top.top});
    // The chest bulges forward, then the neck narrows into the throat.
    o.cubicTo(at(9.4, 18.6), at(11.0, 16.2), at(14.0, 13.9));
    // Lower jaw forward and down to the chin, the mouth, the muzzle.
    o.quadTo(at(10.6, 15.2), at(6.6, 17.1));
    o.quadTo(at(5.6, 16.4), at(5.4, 15.6));
    o.quadTo(at(3.2, 16.2), at(2.8, 14.4));
    o.quadTo(at(2.6, 12.8), at(3.9, 12.2));
    // Nose bridge up to the forehead.
    o.quadTo(at(7.2, 9.6), at(10.4, 6.0));
    // The ear.
    o.lineTo(at(13.0, 4.4));
    o.lineTo(at(15.0, 0.9));
    o.lineTo(at(17.0, 4.2));
    // Crest of the mane and the back of the neck, curving down to the base.
    o.quadTo(at(20.8, 4.6), at(22.3, 8.4));
    o.cubicTo(at(24.0, 12.6), at(23.6, 17.6), {22.2 * k, top.top});
    o.lineTo({top.right, top.top})
        .lineTo({top.right, top.bottom})
        .lineTo({middle.right, middle.top})
        .lineTo({middle.right, middle.bottom})
        .lineTo({bottom.right, bottom.top})
        .lineTo({bottom.right, bottom.bottom});
    return o;
}

QImage crispKnight(int size)
{
    const double k = double(size) / IconSize;
    const Outline shape = knightOutline(size);
    const std::array<Step, 3> steps = stepsFor(size);
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size && y < size && shape.contains({x + 0.5, y + 0.5});
    };
    auto onStepLine = [&](int x, int y) {
        return std::any_of(steps.begin(), steps.end(), [&](const Step &step) {
            return y == int(step.top) && x + 0.5 > step.left && x + 0.5 < step.right;
        });
    };

    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!inside(x, y))
                continue;
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            const bool eye = std::hypot(x + 0.5 - Eye.x * k, y + 0.5 - Eye.y * k) < EyeRadius * k;
            image.setPixel(x, y, edge || eye || onStepLine(x, y) ? BlackArgb : MaroonArgb);
        }
    }
    return image;
}

QImage smoothKnight(int size)
{
    const double k = double(size) / IconSize;
    const Outline shape = knightOutline(size);
    const std::array<Step, 3> steps = stepsFor(size);
    // A whole number of pixels, a little under one icon pixel: the lines stay
    // sharp and do not swallow the maroon at large sizes.
    const double line = std::max(1.0, std::round(0.8 * k));

    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Point p{x + 0.5, y + 0.5};
            const double edge = shape.distanceToEdge(p);
            const double depth = shape.contains(p) ? edge : -edge; // pixels inside the edge
            const double cover = std::clamp(depth + 0.5, 0.0, 1.0);
            double ink = std::clamp(line + 0.5 - depth, 0.0, 1.0);
            for (const Step &step : steps) {
                if (p.x > step.left && p.x < step.right && p.y > step.top && p.y < step.top + line)
                    ink = 1;
            }
            const double eye = std::hypot(p.x - Eye.x * k, p.y - Eye.y * k);
            ink = std::max(ink, std::clamp(EyeRadius * k + 0.5 - eye, 0.0, 1.0));
            const int red = int(std::lround(128 * (1 - ink)));
            image.setPixel(x, y, qRgba(red, 0, 0, int(std::lround(255 * cover))));
        }
    }
    return image;
}

} // namespace veltrane::assetgen
