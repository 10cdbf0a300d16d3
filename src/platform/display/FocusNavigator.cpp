/*
 * Steps a focus through the objects on the stage that a press can reach, in reading order, and
 * finds the point at which to press the focused one. targets() rebuilds the list from the tree at
 * each move, so objects may come, go or hide in between. The focus is held weakly, together with
 * the last point known to reach it. Later queries try that point and the middle against the
 * stage's hit test, and of these only pressPoint() goes on to search the grid.
 */
#include "platform/display/FocusNavigator.h"

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace platform {

namespace {

// Samples across and down the bounds when the middle is covered or hollow (a ring, a card under a badge).
constexpr int GRID = 5;

// Climbs from the hit towards the root, so a hit on a child counts for the object holding it. A
// null hit gives false.
bool inside(const DisplayObject* hit, const DisplayObject& object) {
    for (const DisplayObject* h = hit; h != nullptr; h = h->parent()) {
        if (h == &object) {
            return true;
        }
    }
    return false;
}

// The object must be on a stage, which is used here unchecked; each caller has made sure of it.
Rect onScreen(const DisplayObject& object) {
    const Stage* stage = object.stage();
    return object.getBounds(nullptr).intersected({0, 0, stage->stageWidth(), stage->stageHeight()});
}

struct Target {
    std::shared_ptr<DisplayObject> object;
    Rect bounds;
    float middleY() const { return bounds.y + bounds.height / 2; }
};

// Rows first: two targets share a row when each one's middle lies within the other's height, so a row of
// buttons of slightly different sizes reads left to right.
void readingOrder(std::vector<Target>& targets) {
    // Sorting by middle first lets one pass cut the list into rows, with the highest middle at
    // each rowStart.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Target& a, const Target& b) { return a.middleY() < b.middleY(); });
    std::size_t rowStart = 0;
    // Runs one step past the last target so that the final row is closed and sorted too.
    for (std::size_t i = 1; i <= targets.size(); ++i) {
        bool sameRow = false;
        if (i < targets.size()) {
            const Target& first = targets[rowStart];
            const Target& t = targets[i];
            // Compares with the row's first target, not the previous one, so a slanting run does
            // not chain into one row. A first target with top 100 and height 40 takes in one with
            // top 105 and height 36, as 123 < 140 and 120 > 105.
            sameRow = t.middleY() < first.bounds.bottom() && first.middleY() > t.bounds.top();
        }
        if (!sameRow) {
            std::stable_sort(targets.begin() + static_cast<std::ptrdiff_t>(rowStart),
                             targets.begin() + static_cast<std::ptrdiff_t>(i),
                             [](const Target& a, const Target& b) { return a.bounds.x < b.bounds.x; });
            rowStart = i;
        }
    }
}

} // namespace

std::optional<Point> FocusNavigator::reachPoint(const DisplayObject& object) {
    Stage* stage = object.stage();
    if (stage == nullptr) {
        return std::nullopt;
    }
    for (const DisplayObject* p = &object; p != nullptr; p = p->parent()) {
        if (!p->visible()) {
            return std::nullopt;
        }
    }
    const Rect b = onScreen(object);
    if (b.isEmpty()) {
        return std::nullopt;
    }
    const Point middle{b.x + b.width / 2, b.y + b.height / 2};
    // The middle settles the plain case with one hit test; the grid can cost 25 more.
    if (inside(stage->hitTest(middle.x, middle.y), object)) {
        return middle;
    }
    for (int row = 0; row < GRID; ++row) {
        for (int col = 0; col < GRID; ++col) {
            // Takes the centre of each cell, which keeps off the edges: bounds from x 20 with
            // width 100 are tried at 30, 50, 70, 90 and 110.
            const Point p{b.x + b.width * (static_cast<float>(col) + 0.5f) / GRID,
                          b.y + b.height * (static_cast<float>(row) + 0.5f) / GRID};
            if (inside(stage->hitTest(p.x, p.y), object)) {
                return p;
            }
        }
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<DisplayObject>> FocusNavigator::targets() const {
    std::vector<std::shared_ptr<DisplayObject>> all;
    stage_.collectDescendants(all);
    std::vector<Target> found;
    for (const auto& o : all) {
        // The listener check comes first because reachPoint may need many hit tests.
        if (o->takesPresses() && reachPoint(*o)) {
            found.push_back({o, onScreen(*o)});
        }
    }
    // Descendants come after their containers, so one pass finds every container holding another target.
    std::vector<Target> kept;
    for (const Target& t : found) {
        const auto* box = dynamic_cast<const Sprite*>(t.object.get());
        // Only reachable targets are in found, so a container whose inner targets are all covered
        // stays a target itself.
        const bool holdsAnother = box != nullptr && std::any_of(found.begin(), found.end(), [&](const Target& o) {
                                      return o.object != t.object && box->contains(o.object.get());
                                  });
        if (!holdsAnother) {
            kept.push_back(t);
        }
    }
    readingOrder(kept);
    std::vector<std::shared_ptr<DisplayObject>> out;
    out.reserve(kept.size());
    for (Target& t : kept) {
        out.push_back(std::move(t.object));
    }
    return out;
}

DisplayObject* FocusNavigator::move(bool backward) {
    const std::vector<std::shared_ptr<DisplayObject>> list = targets();
    if (list.empty()) {
        clear();
        return nullptr;
    }
    const auto now = focus_.lock();
    const auto at = std::find(list.begin(), list.end(), now);
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    std::ptrdiff_t next = 0;
    // With no focus yet, or one that has dropped out of the list, forward starts at the first
    // target and backward at the last.
    if (at == list.end()) {
        next = backward ? n - 1 : 0;
    } else {
        // Adding n - 1 steps back without going below 0: with 4 targets, backward from 0 gives 3,
        // and forward from 3 gives 4 % 4 = 0.
        next = ((at - list.begin()) + (backward ? n - 1 : 1)) % n;
    }
    focus_ = list[static_cast<std::size_t>(next)];
    lastReach_ = reachPoint(*list[static_cast<std::size_t>(next)]);
    return list[static_cast<std::size_t>(next)].get();
}

std::optional<Point> FocusNavigator::reachFocus(const DisplayObject& focus, bool thorough) const {
    if (focus.stage() != &stage_ || !focus.takesPresses()) {
        return std::nullopt;
    }
    for (const DisplayObject* p = &focus; p != nullptr; p = p->parent()) {
        if (!p->visible()) {
            return std::nullopt;
        }
    }
    const Rect b = onScreen(focus);
    const Point middle{b.x + b.width / 2, b.y + b.height / 2};
    // The last point goes first, since the middle may be covered or hollow. It must still lie in
    // the bounds, as the object may have moved since.
    for (const std::optional<Point>& p : {lastReach_, std::optional<Point>(middle)}) {
        if (p && b.contains(p->x, p->y) && inside(stage_.hitTest(p->x, p->y), focus)) {
            lastReach_ = p;
            return p;
        }
    }
    if (!thorough) {
        return std::nullopt;
    }
    // Kept when nothing reaches the focus now: it is the likeliest point once the cover goes.
    if (std::optional<Point> found = reachPoint(focus)) {
        lastReach_ = found;
        return found;
    }
    return std::nullopt;
}

// Does the short check only, so it can give null for a focus that pressPoint() would still reach.
// focus_ is kept meanwhile, and the same object is returned once a point reaches it again.
DisplayObject* FocusNavigator::focused() const {
    const auto now = focus_.lock();
    return now && reachFocus(*now, false) ? now.get() : nullptr;
}

std::optional<Point> FocusNavigator::pressPoint() const {
    const auto now = focus_.lock();
    return now ? reachFocus(*now, true) : std::nullopt;
}

// Built on focused(), so there is no ring while the focus is hidden or not reached, and the ring
// is cut at the stage's edges.
std::optional<Rect> FocusNavigator::ringBounds() const {
    const DisplayObject* now = focused();
    return now != nullptr ? std::optional<Rect>(onScreen(*now)) : std::nullopt;
}

} // namespace platform
