/*
 * Walks the display tree from the stage and folds what affects the picture into one 64-bit number.
 * Objects feed their identity, placement and colours, then what is particular to their kind, then
 * their children in order. Larger content such as drawings and bitmaps enters through a version
 * counter instead of its pixels, so a property that changes the picture must either be added here
 * or raise such a version, or the change goes unnoticed.
 */
#include "platform/app/FrameSignature.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <bit>
#include <string>

namespace platform {

namespace {

// Values are folded in sequence, so the same values in another order give another digest; swapping
// two children therefore shows.
class Digest {
public:
    void add(std::uint64_t v) {
        // FNV-1a over 64-bit words, with a final mix so neighbouring values spread.
        h_ ^= v;
        h_ *= 0x100000001b3ull;
    }
    // Takes the exact bits, so the smallest change of a float counts, and 0.0 and -0.0 differ.
    void add(float v) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    void add(bool v) { add(static_cast<std::uint64_t>(v ? 1 : 2)); }
    void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    // The length goes in first to mark where a text ends: "ab" then "c" differs from "a" then
    // "bc". Reading bytes as unsigned keeps those above 127 from being sign-extended.
    void add(const std::string& s) {
        add(static_cast<std::uint64_t>(s.size()));
        for (unsigned char c : s) {
            add(static_cast<std::uint64_t>(c));
        }
    }
    std::uint64_t value() const { return h_ ^ (h_ >> 29); }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

void addObject(Digest& d, const DisplayObject& o) {
    d.add(static_cast<const void*>(&o));
    d.add(o.visible());
    // A hidden object adds only its address and the flag, so changes inside a hidden branch do not
    // cause a redraw.
    if (!o.visible()) {
        return;
    }
    d.add(o.x());
    d.add(o.y());
    d.add(o.scaleX());
    d.add(o.scaleY());
    d.add(o.rotation());
    d.add(o.alpha());
    const ColorTransform& ct = o.colorTransform();
    for (float v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier, ct.redOffset,
                    ct.greenOffset, ct.blueOffset, ct.alphaOffset}) {
        d.add(v);
    }
    if (const auto& mask = o.mask()) {
        // A mask off the display list is drawn nowhere else, so its own changes count here.
        addObject(d, *mask);
    }
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
        d.add(shape->graphics().version());
    } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
        d.add(static_cast<const void*>(bitmap->bitmapData().get()));
        // Bitmap data can be absent; it then adds a null address and version 0.
        d.add(bitmap->bitmapData() ? bitmap->bitmapData()->version() : 0);
        d.add(bitmap->smoothing());
    } else if (const auto* text = dynamic_cast<const TextField*>(&o)) {
        d.add(text->text());
        d.add(text->fontId());
        d.add(text->size());
        d.add(static_cast<std::uint64_t>(text->color()));
        d.add(static_cast<std::uint64_t>(text->align()));
        d.add(text->bold());
        d.add(text->wordWrap());
        d.add(text->multiline());
        d.add(text->leading());
        d.add(text->boxWidth());
        d.add(text->boxHeight());
        d.add(text->autoSize());
        d.add(static_cast<std::uint64_t>(text->caretIndex()));
        d.add(text->focused());
    }
    // These two tests stand outside the else-if chain, so one object can add both its frame and
    // its children.
    if (const auto* clip = dynamic_cast<const MovieClip*>(&o)) {
        d.add(static_cast<std::uint64_t>(clip->currentFrame()));
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&o)) {
        d.add(static_cast<std::uint64_t>(sprite->numChildren()));
        for (const auto& child : sprite->children()) {
            addObject(d, *child);
        }
    }
}

} // namespace

std::uint64_t FrameSignature::of(const Stage& stage) {
    Digest d;
    d.add(stage.stageWidth());
    d.add(stage.stageHeight());
    d.add(static_cast<std::uint64_t>(stage.color()));
    addObject(d, stage);
    // The focus ring is drawn by the stage itself, over everything.
    const std::optional<Rect>& ring = stage.focusRing();
    // The flag separates "no ring" from a ring whose four numbers are all zero.
    d.add(ring.has_value());
    if (ring) {
        for (float v : {ring->x, ring->y, ring->width, ring->height}) {
            d.add(v);
        }
    }
    return d.value();
}

} // namespace platform
