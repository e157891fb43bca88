#include "tilestrip.h"

#include "noise.h"
#include "quantize.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veltrane::assetgen {

const std::array<Rgb8, TileCount> TileMeans = {Rgb8{0xD1, 0xD7, 0xDB}, Rgb8{0x63, 0x82, 0x9F},
                                               Rgb8{0xB4, 0xAF, 0xB2}, Rgb8{0x84, 0x8B, 0x98},
                                               Rgb8{0xD5, 0x8E, 0x96}, Rgb8{0x77, 0x57, 0x6D}};

namespace {

constexpr double Pi = std::numbers::pi;

// Samples per 1x pixel along each side; a 2x pixel takes half as many.
constexpr int FineSamples = 4;

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// ---- Light marble -------------------------------------------------------

// The one dark streak: it enters at the top edge left of the middle and fades
// out as it runs down to the right.
constexpr double StreakStartX = 13.0, StreakStartY = -1.0;
constexpr double StreakBendX = 19.0, StreakBendY = 1.8;
constexpr double StreakEndX = 27.5, StreakEndY = 7.5;
constexpr int StreakSegments = 32;

struct StreakPoint
{
    double distance; // from the streak's centre line
    double along;    // 0 at the top edge, 1 at the tail
};

StreakPoint nearestOnStreak(double u, double v)
{
    StreakPoint best{1e9, 0};
    double px = StreakStartX, py = StreakStartY;
    for (int i = 1; i <= StreakSegments; ++i) {
        const double t = double(i) / StreakSegments;
        const double a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
        const double qx = a * StreakStartX + b * StreakBendX + c * StreakEndX;
        const double qy = a * StreakStartY + b * StreakBendY + c * StreakEndY;
        const double dx = qx - px, dy = qy - py;
        const double k =
            std::clamp(((u - px) * dx + (v - py) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        const double ex = px + k * dx - u, ey = py + k * dy - v;
        const double d = std::sqrt(ex * ex + ey * ey);
        if (d < best.distance)
            best = {d, (i - 1 + k) / StreakSegments};
        px = qx;
        py = qy;
    }
    return best;
}

Rgb lightMarble(double u, double v)
{
    const double cloud = fractalNoise(u / 22.0, v / 22.0, 5, 101);
    Rgb c = Rgb{211, 217, 222} + Rgb{8, 8, 7} * cloud;

    // Broad soft veins run down to the right, bent by a slow warp so that no
    // two are parallel; a faint finer set crosses them at a shallower angle.
    const double warp = fractalNoise(u / 40.0 + 7.3, v / 40.0 + 1.9, 3, 211);
    const double s = (u - v) * (2 * Pi / 46.0) + 3.2 * warp;
    const double across = std::sin(s) / 0.32;
    const double vein = std::exp(-across * across);
    const double core = std::pow(1 - std::abs(std::sin(s)), 24);
    const double fade = smoothstep(-0.6, 0.5, fractalNoise(u / 16.0 + 5.5, v / 16.0, 2, 223));
    c = mix(c, Rgb{243, 246, 249}, (0.55 * vein + 0.35 * core) * (0.35 + 0.65 * fade));

    const double fineWarp = fractalNoise(u / 18.0 + 3.7, v / 18.0 + 8.1, 3, 307);
    const double s2 = (u * 0.6 - v) * (2 * Pi / 30.0) + 2.4 * fineWarp;
    const double fineVein = std::pow(1 - std::abs(std::sin(s2)), 10);
    c = mix(c, Rgb{238, 241, 244}, 0.35 * fineVein);

    const StreakPoint p = nearestOnStreak(u, v);
    const double ragged = 0.3 * gradientNoise(u / 1.9, v / 1.9, 401);
    const double halfWidth = 0.4 + 1.3 * (1 - p.along);
    const double ink =
        (1 - smoothstep(0.25 * halfWidth, halfWidth, p.distance + ragged)) * (0.9 - 0.5 * p.along);
    return mix(c, Rgb{86, 90, 97}, std::clamp(ink, 0.0, 1.0));
}

// ---- Dark marble ----------------------------------------------------------

// Agate-like bands: stripes across the lower-left to upper-right diagonal,
// swirled by a warp of a warp and split into bands of many widths.
Rgb darkMarble(double u, double v)
{
    const double qx = fractalNoise(u / 34.0, v / 34.0, 2, 503);
    const double qy = fractalNoise(u / 34.0 + 4.1, v / 34.0 + 2.3, 2, 607);
    const double rx = fractalNoise(u / 26.0 + 1.6 * qx, v / 26.0 + 1.6 * qy, 2, 613);
    const double pu = u + 14.0 * rx;
    const double pv = v + 8.0 * qy;
    const double s = (pu + pv) * (2 * Pi / 44.0);

    const double profile =
        0.5 + 0.28 * std::sin(s) + 0.14 * std::sin(2.7 * s + 1.1) + 0.08 * std::sin(6.3 * s + 2.3);
    const double t = std::clamp(profile, 0.0, 1.0);

    const Rgb navy{26, 42, 96}, mid{94, 128, 166}, light{178, 206, 232};
    Rgb c = t < 0.5 ? mix(navy, mid, t / 0.5) : mix(mid, light, (t - 0.5) / 0.5);
    const double grain = fractalNoise(u / 6.0, v / 6.0, 2, 811);
    return c + Rgb{4, 5, 6} * grain;
}

// ---- The knight token -----------------------------------------------------

// Tile pixel x covers x..x+1, so this disc stays within columns 5-44 and
// rows 3-43; the highlight centre is the middle of pixel (17, 11).
constexpr double SphereX = 25.0, SphereY = 23.5, SphereRadius = 19.9;
constexpr double HighlightX = 17.5, HighlightY = 11.5;

struct Normal
{
    double x, y, z;
};

Normal sphereNormal(double u, double v)
{
    const double x = (u - SphereX) / SphereRadius;
    const double y = (v - SphereY) / SphereRadius;
    return {x, y, std::sqrt(std::max(0.0, 1 - x * x - y * y))};
}

bool insideSphere(double u, double v)
{
    const double dx = u - SphereX, dy = v - SphereY;
    return dx * dx + dy * dy < SphereRadius * SphereRadius;
}

// Lit from the upper left and a little from the front; the highlight is where
// the surface faces the point (17, 11), and it burns out to pure white.
Rgb sphereColour(double u, double v)
{
    const Normal n = sphereNormal(u, v);
    const double lx = -0.50, ly = -0.62, lz = 0.60;
    const double len = std::sqrt(lx * lx + ly * ly + lz * lz);
    // Light wraps a little past the terminator, so the far side is dim, not black.
    const double facingLight = (n.x * lx + n.y * ly + n.z * lz) / len;
    const double diffuse = std::clamp((facingLight + 0.2) / 1.2, 0.0, 1.0);

    // The sphere covers a little over half a tile; these two colours put
    // tiles 2 and 3 at their table means over either marble.
    const Rgb deep{62, 47, 66}, pale{237, 223, 215};
    Rgb c = mix(deep, pale, diffuse);

    const Normal h = sphereNormal(HighlightX, HighlightY);
    const double facing = n.x * h.x + n.y * h.y + n.z * h.z;
    const double shine = smoothstep(0.90, 0.992, facing);
    if (shine >= 1)
        return {255, 255, 255};
    return mix(c, Rgb{255, 255, 255}, shine);
}

// ---- The strip ----------------------------------------------------------

// The pattern sampled over the fine grid of one tile, before its level is set.
Rgb rawMean(Rgb (*marble)(double, double))
{
    constexpr int n = TileSize * FineSamples;
    Rgb sum;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            sum = sum + marble((i + 0.5) / FineSamples, (j + 0.5) / FineSamples);
    return sum * (1.0 / (double(n) * n));
}

Rgb toRgb(Rgb8 c)
{
    return {double(c.r), double(c.g), double(c.b)};
}

// Moves the pattern as a whole so the tile's mean is the one in the table.
Rgb levelOffset(Rgb (*marble)(double, double), Rgb8 target)
{
    return toRgb(target) - rawMean(marble);
}

Rgb channelGain(Rgb8 to, Rgb8 from)
{
    return {double(to.r) / from.r, double(to.g) / from.g, double(to.b) / from.b};
}

Rgb times(Rgb a, Rgb gain)
{
    return {a.r * gain.r, a.g * gain.g, a.b * gain.b};
}

} // namespace

FloatImage drawTileStrip(int scale)
{
    const int samples = FineSamples / scale;
    const int tile = TileSize * scale;
    const Rgb lightOffset = levelOffset(lightMarble, TileMeans[0]);
    const Rgb darkOffset = levelOffset(darkMarble, TileMeans[1]);
    const Rgb lightRed = channelGain(TileMeans[4], TileMeans[0]);
    const Rgb darkRed = channelGain(TileMeans[5], TileMeans[1]);

    FloatImage strip(TileCount * tile, tile);
    for (int y = 0; y < tile; ++y) {
        for (int x = 0; x < tile; ++x) {
            std::array<Rgb, TileCount> sum{};
            for (int j = 0; j < samples; ++j) {
                for (int i = 0; i < samples; ++i) {
                    const double u = (x + (i + 0.5) / samples) / scale;
                    const double v = (y + (j + 0.5) / samples) / scale;
                    const Rgb light = lightMarble(u, v) + lightOffset;
                    const Rgb dark = darkMarble(u, v) + darkOffset;
                    const bool token = insideSphere(u, v);
                    const Rgb sphere = token ? sphereColour(u, v) : Rgb{};
                    sum[0] = sum[0] + light;
                    sum[1] = sum[1] + dark;
                    sum[2] = sum[2] + (token ? sphere : light);
                    sum[3] = sum[3] + (token ? sphere : dark);
                    sum[4] = sum[4] + times(light, lightRed);
                    sum[5] = sum[5] + times(dark, darkRed);
                }
            }
            for (int t = 0; t < TileCount; ++t)
                strip.at(t * tile + x, y) = clamped(sum[t] * (1.0 / (samples * samples)));
        }
    }
    return strip;
}

IndexedImage tileStrip256()
{
    const FloatImage strip = drawTileStrip(1);
    RgbImage rounded(strip.width, strip.height);
    for (std::size_t i = 0; i < strip.pixels.size(); ++i)
        rounded.pixels[i] = toRgb8(strip.pixels[i]);
    return quantize(rounded, 256, {Rgb8{255, 255, 255}});
}

} // namespace veltrane::assetgen
