// Reduces a true-colour picture to a colour table of at most 256 entries.
// Median cut finds a first table, a few rounds of k-means settle it; every step
// breaks ties by a fixed order, so the same picture always gives the same table.
#pragma once

#include "raster.h"

namespace veltrane::assetgen {

// fixedColours are kept in the table exactly (the sphere's pure white
// highlight must not be averaged away); the rest of the table is fitted to
// the picture. The table comes out sorted from dark to light.
IndexedImage quantize(const RgbImage &image, int tableSize, const std::vector<Rgb8> &fixedColours);

} // namespace veltrane::assetgen
