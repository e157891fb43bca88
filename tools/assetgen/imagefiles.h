// Byte-exact writers for the picture files the game loads. BMP and ICO are
// written by hand so that every header field is the one we chose; PNG goes
// through Qt with fixed settings so that the bytes never vary between runs.
#pragma once

#include "raster.h"

#include <QByteArray>
#include <QImage>

namespace veltrane::assetgen {

// An uncompressed, bottom-up palette BMP with a BITMAPINFOHEADER. The colour
// table always has 2^bitsPerPixel entries (4 or 8 bits per pixel).
QByteArray writeIndexedBmp(const IndexedImage &image, int bitsPerPixel);

// An uncompressed, bottom-up 24-bit BMP.
QByteArray writeRgbBmp(const RgbImage &image);

// A one-image .ico: 4 bits per pixel with the image's 16-entry palette and
// an AND mask in which every pixel where opaque is 0 is transparent.
QByteArray writeIcon(const IndexedImage &image, const Image<std::uint8_t> &opaque);

// PNG with a fixed resolution of 96 dpi, so the pHYs chunk does not depend on
// the screen of whoever runs the generator.
QByteArray writePng(QImage image);

} // namespace veltrane::assetgen
