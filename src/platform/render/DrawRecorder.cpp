/*
 * Records a frame as a list of hashed draws with their bounds, then compares two such lists.
 * record() sets the last list aside and has the stage render into this object, where drawBitmap()
 * appends an entry for each visible draw. changedAreas() pairs equal keys across the lists,
 * collects the bounds of unpaired draws and merges them. Since a key includes the one before it, a
 * changed draw also changes the keys of the draws that follow it.
 */
#include "platform/render/DrawRecorder.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

namespace platform {

namespace {

// The multiplication between values makes the result depend on their order, not just on which
// values were added.
class Digest {
public:
    void add(std::uint64_t v) {
        h_ ^= v;
        h_ *= 0x100000001b3ull;
    }
    // Hashes the bit pattern, so the slightest difference counts; 0.0 and -0.0 differ too, which
    // costs a redraw at worst.
    void add(float v) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    // Multiplying carries differences only towards the high bits; the shift brings them back down.
    std::uint64_t value() const { return h_ ^ (h_ >> 29); }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Smoothed and turned pictures bleed into the pixels around their edges.
Rect wholePixels(const Rect& r) {
    // With x = 2.3 and a right edge of 6.3 this gives 1 to 8: rounded outwards to 2 and 7, then
    // one pixel more on each side.
    const float l = std::floor(r.x) - 1;
    const float t = std::floor(r.y) - 1;
    return {l, t, std::ceil(r.right()) + 1 - l, std::ceil(r.bottom()) + 1 - t};
}

float area(const Rect& r) {
    return r.isEmpty() ? 0 : r.width * r.height;
}

// The comparisons include equality, so rectangles that share just an edge or a corner count as
// touching.
bool touches(const Rect& a, const Rect& b) {
    return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

} // namespace

void DrawRecorder::record(const Stage& stage, const Matrix& placement, int outputWidth, int outputHeight) {
    previous_.swap(current_);
    current_.clear();
    // Takes the flag before it is set below, so it is false for the first recording and for the
    // first one after forget().
    havePrevious_ = recorded_;
    recorded_ = true;
    previousWidth_ = width_;
    previousHeight_ = height_;
    // Must be set before the stage renders, because drawBitmap() clips against this size through
    // targetBounds().
    width_ = outputWidth;
    height_ = outputHeight;
    stage.render(*this, placement, ColorTransform{});
    // The stage's colour is drawn under everything: a change of it changes every pixel.
    Digest d;
    // Left out of the key chain on purpose: with the previous key mixed in, any changed draw would
    // change this entry and mark the whole output.
    d.add(static_cast<std::uint64_t>(stage.color()));
    current_.push_back({d.value(), {0, 0, float(outputWidth), float(outputHeight)}});
}

// Takes effect at the next record(), which copies the flag into havePrevious_; the lists
// themselves stay.
void DrawRecorder::forget() {
    recorded_ = false;
}

Rect DrawRecorder::targetBounds() const {
    return {0, 0, float(width_), float(height_)};
}

void DrawRecorder::drawBitmap(const BitmapData& bitmap, const Rect& source, const Matrix& m, const ColorTransform& ct,
                              bool smoothing) {
    Rect src = source.intersected(bitmap.rect());
    if (src.isEmpty())
        return;
    Rect bounds = wholePixels(m.mapRect(src)).intersected(targetBounds());
    if (bounds.isEmpty())
        return;
    Digest d;
    d.add(current_.empty() ? 0 : current_.back().key);
    d.add(bitmap.id());
    d.add(bitmap.version());
    for (float v :
         {src.x, src.y, src.width, src.height, m.a, m.b, m.c, m.d, m.tx, m.ty, ct.redMultiplier, ct.greenMultiplier,
          ct.blueMultiplier, ct.alphaMultiplier, ct.redOffset, ct.greenOffset, ct.blueOffset, ct.alphaOffset})
        d.add(v);
    d.add(static_cast<std::uint64_t>(smoothing));
    current_.push_back({d.value(), bounds});
}

std::vector<Rect> DrawRecorder::changedAreas() const {
    const Rect all{0, 0, float(width_), float(height_)};
    if (!havePrevious_ || previousWidth_ != width_ || previousHeight_ != height_)
        return {all};
    // A draw that is in one frame and not the other changes its pixels; one in both (same pixels, same
    // place, same draw before it) leaves them as they were.
    std::unordered_map<std::uint64_t, int> seen;
    seen.reserve(previous_.size());
    // Counts rather than mere presence: if a key occurs three times before and twice now, the
    // second pass below reports the one left over.
    for (const Draw& p : previous_)
        ++seen[p.key];
    std::vector<Rect> areas;
    for (const Draw& c : current_) {
        auto it = seen.find(c.key);
        if (it != seen.end() && it->second > 0)
            --it->second;
        else
            areas.push_back(c.bounds);
    }
    std::unordered_map<std::uint64_t, int> now;
    now.reserve(current_.size());
    for (const Draw& c : current_)
        ++now[c.key];
    // The opposite direction finds draws that went away, so a moved picture reports both its new
    // place and its old one.
    for (const Draw& p : previous_) {
        auto it = now.find(p.key);
        if (it != now.end() && it->second > 0)
            --it->second;
        else
            areas.push_back(p.bounds);
    }
    // Overlapping or touching areas become one; past the limit the two whose union wastes least merge.
    for (bool merged = true; merged;) {
        // Scanning restarts after each merge, since the grown rectangle may now touch one already
        // passed over. Each merge removes an entry, so the loop ends.
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                if (touches(areas[i], areas[j])) {
                    areas[i] = areas[i].united(areas[j]);
                    areas.erase(areas.begin() + std::ptrdiff_t(j));
                    merged = true;
                    break;
                }
    }
    while (areas.size() > MAX_AREAS) {
        std::size_t bi = 0, bj = 1;
        float waste = -1;
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                // Waste is the area the union adds: two 10 by 10 squares with a gap of 10 between
                // them give 300 - 200 = 100.
                float w = area(areas[i].united(areas[j])) - area(areas[i]) - area(areas[j]);
                if (waste < 0 || w < waste) {
                    waste = w;
                    bi = i;
                    bj = j;
                }
            }
        areas[bi] = areas[bi].united(areas[bj]);
        areas.erase(areas.begin() + std::ptrdiff_t(bj));
    }
    return areas;
}

} // namespace platform
