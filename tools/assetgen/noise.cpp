/*
 * Computes smooth two-dimensional noise without keeping any state. gradientNoise hashes the four
 * lattice corners around a point to pick a direction for each, and blends the dot products of
 * those directions with the offsets to the point. fractalNoise sums octaves of it.
 */
#include "noise.h"

#include <cmath>

namespace veltrane::assetgen {

namespace {

std::uint32_t hashCorner(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h = seed ^ (std::uint32_t(x) * 0x9E3779B1u) ^ (std::uint32_t(y) * 0x85EBCA77u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Eight evenly spread directions; a table keeps trigonometry out of the noise.
struct Gradient
{
    double x, y;
};
constexpr double D = 0.70710678118654752;
constexpr Gradient Gradients[8] = {{1, 0},  {D, D},   {0, 1},  {-D, D},
                                   {-1, 0}, {-D, -D}, {0, -1}, {D, -D}};

double cornerDot(std::int32_t cx, std::int32_t cy, double x, double y, std::uint32_t seed)
{
    const Gradient g = Gradients[hashCorner(cx, cy, seed) & 7u];
    return g.x * (x - cx) + g.y * (y - cy);
}

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
double fade(double t)
{
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

} // namespace

double gradientNoise(double x, double y, std::uint32_t seed)
{
    // floor, unlike a plain cast, puts -0.3 in cell -1, which keeps the offset within 0..1.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto x0 = std::int32_t(fx);
    const auto y0 = std::int32_t(fy);
    const double u = fade(x - fx);
    const double v = fade(y - fy);
    const double top = lerp(cornerDot(x0, y0, x, y, seed), cornerDot(x0 + 1, y0, x, y, seed), u);
    const double bottom =
        lerp(cornerDot(x0, y0 + 1, x, y, seed), cornerDot(x0 + 1, y0 + 1, x, y, seed), u);
    // Plain gradient noise peaks near +-0.7; stretch it to about +-1.
    return 1.4 * lerp(top, bottom, v);
}

double fractalNoise(double x, double y, int octaves, std::uint32_t seed)
{
    double sum = 0;
    double amplitude = 1;
    double total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * gradientNoise(x, y, seed + 1013u * std::uint32_t(i));
        total += amplitude;
        x *= 2;
        y *= 2;
        amplitude *= 0.5;
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the range of a single
    // octave. octaves must be at least 1.
    return sum / total;
}

} // namespace veltrane::assetgen
