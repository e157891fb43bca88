// Seeded gradient noise for the marble. Everything is integer hashing and
// plain arithmetic, so the same seed draws the same stone on every machine.
#pragma once

#include <cstdint>

namespace veltrane::assetgen {

// Smooth noise in about -1..1 with features one unit apart.
double gradientNoise(double x, double y, std::uint32_t seed);

// Octaves of gradientNoise, each twice as fine and half as strong as the last;
// the result stays in about -1..1.
double fractalNoise(double x, double y, int octaves, std::uint32_t seed);

} // namespace veltrane::assetgen
