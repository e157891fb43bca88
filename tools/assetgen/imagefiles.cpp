/*
 * Encodes images as the bytes of BMP, ICO and PNG files. The BMP and ICO writers work out sizes
 * and offsets first, then append headers, colour table and pixel rows to one QByteArray in file
 * order, so those sums must agree with what the row code appends later. Palette images go through
 * checkIndices before the first byte is appended, and a bad one throws std::logic_error. PNG
 * encoding is left to Qt.
 */
#include "imagefiles.h"

#include <QBuffer>

#include <stdexcept>

namespace veltrane::assetgen {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
// 96 dots per inch divided by 0.0254 metres per inch is 3779.5, rounded to 3780.
constexpr int DotsPerMeterAt96Dpi = 3780;

// Shifting puts the low byte first whatever the byte order of the host. Bits above the lowest 16
// are dropped.
void put16(QByteArray &out, std::uint32_t v)
{
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

void put32(QByteArray &out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// BMP rows are padded to a multiple of four bytes.
int strideFor(int width, int bitsPerPixel)
{
    // Rounds up to whole 32-bit words: 18 pixels at 4 bits are 72 bits, (72 + 31) / 32 gives 3
    // words, so 12 bytes.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

void putFileHeader(QByteArray &out, std::uint32_t fileSize, std::uint32_t pixelOffset)
{
    out.append("BM", 2);
    put32(out, fileSize);
    put32(out, 0); // two reserved words
    put32(out, pixelOffset);
}

void putInfoHeader(QByteArray &out, int width, int height, int bitsPerPixel,
                   std::uint32_t imageSize, std::uint32_t coloursUsed)
{
    put32(out, InfoHeaderSize);
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height)); // positive: rows are stored bottom-up
    put16(out, 1);                     // planes
    put16(out, std::uint32_t(bitsPerPixel));
    put32(out, 0); // BI_RGB, uncompressed
    put32(out, imageSize);
    put32(out, 0); // no preferred resolution
    put32(out, 0);
    put32(out, coloursUsed);
    put32(out, 0); // all colours are important
}

void putPalette(QByteArray &out, const std::vector<Rgb8> &palette, int entries)
{
    for (int i = 0; i < entries; ++i) {
        // A short palette is filled up with default entries, so the table keeps the size from
        // which the pixel offset was computed.
        const Rgb8 c = i < int(palette.size()) ? palette[i] : Rgb8{};
        out.append(char(c.b));
        out.append(char(c.g));
        out.append(char(c.r));
        out.append(char(0));
    }
}

// The rows of an indexed image, bottom row first, packed at 4 or 8 bits.
void putIndexedRows(QByteArray &out, const Image<std::uint8_t> &indices, int bitsPerPixel)
{
    const int stride = strideFor(indices.width, bitsPerPixel);
    for (int y = indices.height - 1; y >= 0; --y) {
        // The zero fill provides the padding bytes and lets the 4-bit case OR each nibble into
        // place.
        QByteArray row(stride, '\0');
        for (int x = 0; x < indices.width; ++x) {
            const std::uint8_t v = indices.at(x, y);
            if (bitsPerPixel == 8)
                row[x] = char(v);
            else if (x % 2 == 0)
                row[x / 2] = char(row[x / 2] | (v << 4)); // the left pixel is the high nibble
            else
                row[x / 2] = char(row[x / 2] | (v & 0x0f));
        }
        out.append(row);
    }
}

// At 4 bits an index of 16 or more would lose its high bits in packing and show another colour. An
// index beyond the palette but inside the table passes and gets a filler entry.
void checkIndices(const IndexedImage &image, int bitsPerPixel)
{
    if (bitsPerPixel != 4 && bitsPerPixel != 8)
        throw std::logic_error("only 4- and 8-bit palette images are written");
    const int entries = 1 << bitsPerPixel;
    if (int(image.palette.size()) > entries)
        throw std::logic_error("palette too large for the bit depth");
    for (std::uint8_t v : image.indices.pixels)
        if (v >= entries)
            throw std::logic_error("pixel index outside the colour table");
}

} // namespace

QByteArray writeIndexedBmp(const IndexedImage &image, int bitsPerPixel)
{
    checkIndices(image, bitsPerPixel);
    const int w = image.indices.width;
    const int h = image.indices.height;
    const int entries = 1 << bitsPerPixel;
    const std::uint32_t imageSize = std::uint32_t(strideFor(w, bitsPerPixel)) * h;
    // The rows start right after the colour table: at 4 bits that is 14 + 40 + 4 * 16 = 118.
    const std::uint32_t pixelOffset = FileHeaderSize + InfoHeaderSize + 4 * entries;

    QByteArray out;
    putFileHeader(out, pixelOffset + imageSize, pixelOffset);
    putInfoHeader(out, w, h, bitsPerPixel, imageSize, entries);
    putPalette(out, image.palette, entries);
    putIndexedRows(out, image.indices, bitsPerPixel);
    return out;
}

QByteArray writeRgbBmp(const RgbImage &image)
{
    const int stride = strideFor(image.width, 24);
    const std::uint32_t imageSize = std::uint32_t(stride) * image.height;
    const std::uint32_t pixelOffset = FileHeaderSize + InfoHeaderSize;

    QByteArray out;
    putFileHeader(out, pixelOffset + imageSize, pixelOffset);
    // A 24-bit image has no colour table, so its colour count is 0 and its pixels start at byte
    // 54.
    putInfoHeader(out, image.width, image.height, 24, imageSize, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width; ++x) {
            const Rgb8 c = image.at(x, y);
            row[3 * x] = char(c.b);
            row[3 * x + 1] = char(c.g);
            row[3 * x + 2] = char(c.r);
        }
        out.append(row);
    }
    return out;
}

QByteArray writeIcon(const IndexedImage &image, const Image<std::uint8_t> &opaque)
{
    checkIndices(image, 4);
    const int w = image.indices.width;
    const int h = image.indices.height;
    // The icon directory stores width and height in one byte each. The mask must match the image
    // because both are read at the same positions.
    if (w > 255 || h > 255 || opaque.width != w || opaque.height != h)
        throw std::logic_error("icon image and mask do not fit");

    // Transparent pixels carry colour 0 (black) in the colour image, so that
    // AND-then-XOR leaves the background untouched.
    Image<std::uint8_t> colours = image.indices;
    for (std::size_t i = 0; i < colours.pixels.size(); ++i)
        if (!opaque.pixels[i])
            colours.pixels[i] = 0;

    // Mask rows take one bit per pixel and are padded to four bytes too.
    const int maskStride = strideFor(w, 1);
    const std::uint32_t colourBytes = std::uint32_t(strideFor(w, 4)) * h;
    const std::uint32_t maskBytes = std::uint32_t(maskStride) * h;
    // Covers everything after the directory; an icon has no BMP file header. For 32 x 32 pixels it
    // is 40 + 64 + 512 + 128 = 744.
    const std::uint32_t resourceSize = InfoHeaderSize + 16 * 4 + colourBytes + maskBytes;
    constexpr std::uint32_t directorySize = 6 + 16;

    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 1); // type: icon
    put16(out, 1); // one image
    out.append(char(w));
    out.append(char(h));
    out.append(char(16)); // colours in the table
    out.append(char(0));  // reserved
    put16(out, 1);        // planes
    put16(out, 4);        // bits per pixel
    put32(out, resourceSize);
    put32(out, directorySize);

    // The header's height counts the colour image and the mask together.
    putInfoHeader(out, w, 2 * h, 4, colourBytes + maskBytes, 0);
    putPalette(out, image.palette, 16);
    putIndexedRows(out, colours, 4);
    // A set bit means transparent, and the leftmost pixel is the highest bit: x = 10 sets 0x20 in
    // byte 1. The mask rows run bottom-up like the colour rows.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x)
            if (!opaque.at(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

QByteArray writePng(QImage image)
{
    // The image was passed by value, so the caller's copy keeps its own resolution.
    image.setDotsPerMeterX(DotsPerMeterAt96Dpi);
    image.setDotsPerMeterY(DotsPerMeterAt96Dpi);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

} // namespace veltrane::assetgen
