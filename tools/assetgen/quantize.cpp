/*
 * Reduces a full-colour image to a palette image. Pixels are counted into distinct colours, a
 * median cut proposes the free table entries, and refinement rounds move those towards the colours
 * they serve while the fixed entries stay put. The finished table is sorted from dark to light,
 * and only then are pixels mapped to it. Ties are settled by explicit rules, so the same image
 * gives the same result.
 */
#include "quantize.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace veltrane::assetgen {

namespace {

struct Colour
{
    Rgb8 rgb;
    int count;
};

int channel(Rgb8 c, int axis)
{
    return axis == 0 ? c.r : axis == 1 ? c.g : c.b;
}

// Packs a colour into an int that no other colour shares, so it serves as map key and as final
// tie-break when sorting.
auto key(Rgb8 c)
{
    return (int(c.r) << 16) | (int(c.g) << 8) | int(c.b);
}

// Green differences are the most visible, blue ones the least.
int distance(Rgb8 a, Rgb8 b)
{
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

std::vector<Colour> distinctColours(const RgbImage &image)
{
    // The map sorts by key, so the list does not depend on where the colours lie in the image.
    std::map<int, Colour> byKey;
    for (Rgb8 c : image.pixels) {
        auto [it, inserted] = byKey.try_emplace(key(c), Colour{c, 0});
        ++it->second.count;
    }
    std::vector<Colour> colours;
    for (const auto &entry : byKey)
        colours.push_back(entry.second);
    return colours;
}

struct Box
{
    std::vector<Colour> colours;

    int range(int axis) const
    {
        int lo = 255, hi = 0;
        for (const Colour &c : colours) {
            lo = std::min(lo, channel(c.rgb, axis));
            hi = std::max(hi, channel(c.rgb, axis));
        }
        return hi - lo;
    }
    int widestAxis() const
    {
        int best = 0;
        for (int axis = 1; axis < 3; ++axis)
            if (range(axis) > range(best))
                best = axis;
        return best;
    }
    long long weight() const
    {
        long long pixels = 0;
        for (const Colour &c : colours)
            pixels += c.count;
        return pixels;
    }
};

// Weights each colour by its pixel count. The list must not be empty, as the sums are divided by
// that count.
Rgb8 centroid(const std::vector<Colour> &colours)
{
    double r = 0, g = 0, b = 0, n = 0;
    for (const Colour &c : colours) {
        r += double(c.rgb.r) * c.count;
        g += double(c.rgb.g) * c.count;
        b += double(c.rgb.b) * c.count;
        n += c.count;
    }
    return toRgb8({r / n, g / n, b / n});
}

// Splits the box whose pixels spread widest (range times pixel count) at the
// median pixel along its widest axis, until there are enough boxes.
std::vector<Rgb8> medianCut(const std::vector<Colour> &colours, int boxes)
{
    std::vector<Box> all{Box{colours}};
    while (int(all.size()) < boxes) {
        int pick = -1;
        long long pickScore = 0;
        for (int i = 0; i < int(all.size()); ++i) {
            // A single colour cannot be split. Two distinct colours differ in some channel, so any
            // box that gets past this test scores above 0.
            if (all[i].colours.size() < 2)
                continue;
            const long long score = all[i].range(all[i].widestAxis()) * all[i].weight();
            if (score > pickScore) {
                pickScore = score;
                pick = i;
            }
        }
        if (pick < 0)
            break; // every box holds a single colour
        Box &box = all[pick];
        const int axis = box.widestAxis();
        std::sort(box.colours.begin(), box.colours.end(), [axis](const Colour &a, const Colour &b) {
            const int ca = channel(a.rgb, axis), cb = channel(b.rgb, axis);
            return ca != cb ? ca < cb : key(a.rgb) < key(b.rgb);
        });
        const long long half = box.weight() / 2;
        long long seen = 0;
        // cut stays between 1 and size - 1, so both parts keep at least one colour. With counts 5,
        // 1, 1, 1 half is 4, the first colour alone reaches it and cut stays 1.
        std::size_t cut = 1;
        for (; cut < box.colours.size() - 1; ++cut) {
            seen += box.colours[cut - 1].count;
            if (seen >= half)
                break;
        }
        // The upper part is copied out before the box is shortened. push_back comes last because
        // it may move the boxes and leave the reference dangling.
        Box upper{{box.colours.begin() + long(cut), box.colours.end()}};
        box.colours.resize(cut);
        all.push_back(std::move(upper));
    }
    std::vector<Rgb8> table;
    for (const Box &box : all)
        table.push_back(centroid(box.colours));
    return table;
}

// The strict comparison gives a tie to the lower index. The table needs at least one entry.
int nearest(Rgb8 c, const std::vector<Rgb8> &table)
{
    int best = 0;
    int bestDistance = distance(c, table[0]);
    for (int i = 1; i < int(table.size()); ++i) {
        const int d = distance(c, table[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Moves every free entry to the mean of the colours nearest to it; fixed
// entries stay where they are.
void refine(const std::vector<Colour> &colours, std::vector<Rgb8> &table, std::size_t firstFree,
            int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        // Fixed entries collect members too, which keeps the colours they already serve from
        // pulling on the free ones. A free entry that attracts no colour keeps its value.
        std::vector<std::vector<Colour>> members(table.size());
        for (const Colour &c : colours)
            members[nearest(c.rgb, table)].push_back(c);
        for (std::size_t i = firstFree; i < table.size(); ++i)
            if (!members[i].empty())
                table[i] = centroid(members[i]);
    }
}

double luminance(Rgb8 c)
{
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

} // namespace

IndexedImage quantize(const RgbImage &image, int tableSize, const std::vector<Rgb8> &fixedColours)
{
    // Indices are stored in one byte, hence the limit of 256, and at least one entry must be free
    // for the median cut to fill.
    if (tableSize > 256 || int(fixedColours.size()) >= tableSize)
        throw std::logic_error("colour table size out of range");
    const std::vector<Colour> colours = distinctColours(image);

    std::vector<Rgb8> table = fixedColours;
    // May return fewer entries than asked for when the image has few colours, so the palette can
    // be smaller than tableSize.
    const std::vector<Rgb8> fitted = medianCut(colours, tableSize - int(fixedColours.size()));
    table.insert(table.end(), fitted.begin(), fitted.end());
    refine(colours, table, fixedColours.size(), 8);

    // Must follow refine, which relies on the fixed entries being at the front, and precede the
    // mapping below, since it changes the index of each colour.
    std::stable_sort(table.begin(), table.end(), [](Rgb8 a, Rgb8 b) {
        const double la = luminance(a), lb = luminance(b);
        return la != lb ? la < lb : key(a) < key(b);
    });

    IndexedImage out;
    out.palette = table;
    out.indices = Image<std::uint8_t>(image.width, image.height);
    // Searches the table once per distinct colour instead of once per pixel.
    std::map<int, std::uint8_t> cache;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const Rgb8 c = image.pixels[i];
        auto [it, inserted] = cache.try_emplace(key(c), 0);
        if (inserted)
            it->second = std::uint8_t(nearest(c, table));
        out.indices.pixels[i] = it->second;
    }
    return out;
}

} // namespace veltrane::assetgen
