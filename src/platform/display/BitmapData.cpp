/*
 * Keeps a picture as one row-by-row array of 32-bit pixels and edits it in place. Simple edits
 * write to the array directly, while the draw overloads set up a BitmapRenderer on this picture to
 * transform and blend. Opaque pictures have their alpha forced back to 255 by the direct pixel
 * edits. Editing methods raise the version once their work is done, which together with the id
 * lets a cached copy be recognised as stale. Decoding is left to whichever PictureDecoder is
 * installed.
 */
#include "platform/display/BitmapData.h"

#include "platform/display/BitmapRenderer.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/PictureDecoder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

std::uint64_t nextId() {
    // Ids start at 1, and the atomic counter keeps them distinct when pictures are created on
    // several threads.
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

} // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent), id_(nextId()) {
    // One bad side empties both, so a 0 x 50 request becomes 0 x 0 and agrees with the empty pixel
    // array.
    if (width <= 0 || height <= 0)
        width_ = height_ = 0;
    if (!transparent_)
        fill |= 0xff000000u;
    pixels_.assign(std::size_t(width_) * std::size_t(height_), fill);
}

BitmapData::BitmapData(int width, int height, std::vector<std::uint32_t> pixels, bool transparent)
    : width_(width), height_(height), transparent_(transparent), pixels_(std::move(pixels)), id_(nextId()) {
    // The accessors index by width_ and height_ without looking at the array's length, so a length
    // that does not match makes the picture empty rather than leaving indexes that run past the
    // end.
    if (width_ <= 0 || height_ <= 0 || pixels_.size() != std::size_t(width_) * std::size_t(height_)) {
        width_ = height_ = 0;
        pixels_.clear();
    }
}

std::shared_ptr<BitmapData> BitmapData::decode(const void* bytes, std::size_t size, float svgScale) {
    // Without an installed decoder the result is null, the same as for unreadable bytes, so
    // callers have one failure to check.
    const PictureDecoder* decoder = PictureDecoder::installed();
    return decoder ? decoder->decode(bytes, size, svgScale) : nullptr;
}

std::shared_ptr<BitmapData> BitmapData::load(const std::string& path, float svgScale) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    // The whole file is read into memory first, in binary mode so that no byte is translated on
    // the way to the decoder.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes.data(), bytes.size(), svgScale);
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[std::size_t(y) * width_ + x];
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    // The row offset is computed in size_t, so y * width_ does not overflow int on large pictures.
    pixels_[std::size_t(y) * width_ + x] = transparent_ ? argb : (argb | 0xff000000u);
    ++version_;
}

void BitmapData::fillRect(const Rect& rect, std::uint32_t argb) {
    if (!transparent_)
        argb |= 0xff000000u;
    // Both edges are floored, so rectangles that share an edge neither overlap nor leave a gap: x
    // = 1.5 with width 2 fills columns 1 and 2, and a neighbour starting at 3.5 begins with column
    // 3.
    int x0 = std::max(0, int(std::floor(rect.x))), y0 = std::max(0, int(std::floor(rect.y)));
    int x1 = std::min(width_, int(std::floor(rect.right()))), y1 = std::min(height_, int(std::floor(rect.bottom())));
    for (int y = y0; y < y1; ++y)
        std::fill(pixels_.begin() + std::ptrdiff_t(y) * width_ + x0, pixels_.begin() + std::ptrdiff_t(y) * width_ + x1,
                  argb);
    ++version_;
}

void BitmapData::copyPixels(const BitmapData& source, const Rect& sourceRect, Point dest) {
    // Positions and sizes are cut to whole pixels; nothing is scaled or filtered here.
    int sx0 = int(sourceRect.x), sy0 = int(sourceRect.y);
    int w = int(sourceRect.width), h = int(sourceRect.height);
    int dx0 = int(dest.x), dy0 = int(dest.y);
    for (int y = 0; y < h; ++y) {
        int sy = sy0 + y, dy = dy0 + y;
        // Source and destination are tested together for each row, and again for each column, so a
        // rectangle hanging over either picture copies just the overlap and the remaining pixels
        // keep their alignment.
        if (sy < 0 || sy >= source.height_ || dy < 0 || dy >= height_)
            continue;
        for (int x = 0; x < w; ++x) {
            int sx = sx0 + x, dx = dx0 + x;
            if (sx < 0 || sx >= source.width_ || dx < 0 || dx >= width_)
                continue;
            std::uint32_t p = source.pixels_[std::size_t(sy) * source.width_ + sx];
            pixels_[std::size_t(dy) * width_ + dx] = transparent_ ? p : (p | 0xff000000u);
        }
    }
    // The version rises even when nothing overlapped; it may cause a needless upload but never a
    // missed one.
    ++version_;
}

void BitmapData::draw(const DisplayObject& source, const Matrix* matrix, const ColorTransform* colorTransform,
                      const Rect* clip, bool smoothing) {
    if (!valid())
        return;
    // The renderer writes straight into this picture's pixels and holds a reference to it, so it
    // lives only for this call.
    BitmapRenderer renderer(*this, clip, smoothing);
    // The object's own placement, colour and visibility are not used: the matrix and colour
    // transform given here stand in for them, as when a template is captured off-screen.
    source.renderSelf(renderer, matrix ? *matrix : Matrix{}, colorTransform ? *colorTransform : ColorTransform{});
    ++version_;
}

void BitmapData::draw(const BitmapData& source, const Matrix* matrix, const ColorTransform* colorTransform,
                      const Rect* clip, bool smoothing) {
    // Either picture being empty leaves the pixels and the version as they were.
    if (!valid() || !source.valid())
        return;
    BitmapRenderer renderer(*this, clip, smoothing);
    renderer.drawBitmap(source, source.rect(), matrix ? *matrix : Matrix{},
                        colorTransform ? *colorTransform : ColorTransform{}, smoothing);
    ++version_;
}

void BitmapData::colorTransform(const Rect& rect, const ColorTransform& ct) {
    int x0 = std::max(0, int(rect.x)), y0 = std::max(0, int(rect.y));
    int x1 = std::min(width_, int(rect.right())), y1 = std::min(height_, int(rect.bottom()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Each pixel is transformed in place, so applying the same transform twice compounds
            // it: halving the alpha twice leaves about a quarter.
            std::uint32_t& p = pixels_[std::size_t(y) * width_ + x];
            p = ct.apply(p);
            if (!transparent_)
                p |= 0xff000000u;
        }
    ++version_;
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    // Going through the constructor gives the copy its own pixels, a new id and version 1, so
    // later edits to one do not show in the other.
    return std::make_shared<BitmapData>(width_, height_, pixels_, transparent_);
}

void BitmapData::flipHorizontal() {
    // Each row is reversed on its own, which keeps the rows in order; a row 1 2 3 becomes 3 2 1.
    for (int y = 0; y < height_; ++y)
        std::reverse(pixels_.begin() + std::ptrdiff_t(y) * width_, pixels_.begin() + std::ptrdiff_t(y + 1) * width_);
    ++version_;
}

} // namespace platform
