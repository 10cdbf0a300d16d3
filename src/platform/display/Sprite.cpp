/*
 * Keeps an ordered list of children and carries drawing, bounds, hit tests and stage membership
 * down through it. Children are held by shared pointers while their link back to the parent is a
 * raw pointer, so adding, removing and destroying must keep the list and parent_ in step. Adding
 * links the child first and then sends its events; removing sends the events first and then
 * unlinks. Listeners can change the tree in the middle of either, which is why parents and indices
 * are looked up again after a dispatch. The container's own drawing is a separate Shape outside
 * the child list.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace platform {

namespace {

// Every object of the subtree gets the event, parents before children; the list is taken
// first so listeners may change the tree.
void broadcast(const std::shared_ptr<DisplayObject>& object, const char* type) {
    // The shared pointers keep the objects alive until their turn, even if an earlier listener
    // drops them from the tree.
    std::vector<std::shared_ptr<DisplayObject>> all{object};
    if (auto* sprite = dynamic_cast<Sprite*>(object.get()))
        sprite->collectDescendants(all);
    for (const auto& o : all) {
        if (!o->hasEventListener(type))
            continue;
        Event e(type);
        o->dispatchEvent(e);
    }
}

} // namespace

Sprite::Sprite() = default;

// Children may be held elsewhere and outlive the container, so their raw parent and stage pointers
// are cleared. No removal events are sent.
Sprite::~Sprite() {
    for (auto& child : children_) {
        child->parent_ = nullptr;
        child->setStage(nullptr);
    }
}

Graphics& Sprite::graphics() {
    if (!drawing_)
        drawing_ = std::make_shared<Shape>();
    return drawing_->graphics();
}

std::shared_ptr<DisplayObject> Sprite::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> Sprite::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child || child.get() == this)
        return nullptr;
    // Refuses a child that holds this container, since the loop would make recursive walks
    // endless.
    if (auto* container = dynamic_cast<Sprite*>(child.get()); container && container->contains(this))
        return nullptr;
    // Within the same parent this is a plain reorder without events. The index counts after the
    // child is taken out: moving A in A, B, C to index 2 gives B, C, A.
    if (child->parent_ == this) {
        int from = getChildIndex(child.get());
        children_.erase(children_.begin() + from);
        index = std::clamp(index, 0, numChildren());
        children_.insert(children_.begin() + index, child);
        return child;
    }
    if (child->parent_)
        child->parent_->removeChild(child.get());
    // A removal listener may have put the child somewhere else again.
    if (child->parent_)
        return nullptr;
    // Clamped only now because removal listeners may have changed the number of children.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // An ADDED listener may have moved the child away or it may already have this stage. The whole
    // subtree gets its stage before the broadcast, so listeners find it set.
    if (stage_ && child->parent_ == this && child->stage_ != stage_) {
        child->setStage(stage_);
        broadcast(child, Event::ADDED_TO_STAGE);
    }
    return child;
}

std::shared_ptr<DisplayObject> Sprite::removeChild(const DisplayObject* child) {
    int index = getChildIndex(child);
    if (index < 0)
        return nullptr;
    return removeChildAt(index);
}

std::shared_ptr<DisplayObject> Sprite::removeChildAt(int index) {
    if (index < 0 || index >= numChildren())
        return nullptr;
    std::shared_ptr<DisplayObject> child = children_[index];
    // Sent while the child is still linked, so listeners can reach its old parent and stage.
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (child->stage_)
        broadcast(child, Event::REMOVED_FROM_STAGE);
    // Listeners may have moved it already.
    int now = getChildIndex(child.get());
    if (now < 0)
        return child;
    children_.erase(children_.begin() + now);
    child->parent_ = nullptr;
    child->setStage(nullptr);
    return child;
}

void Sprite::removeChildren(int beginIndex, int endIndex) {
    beginIndex = std::max(beginIndex, 0);
    endIndex = std::min(endIndex, numChildren() - 1);
    // Goes from the top down so that a removal does not shift the indices still to visit; the
    // check inside covers listeners that remove further children.
    for (int i = endIndex; i >= beginIndex; --i)
        if (i < numChildren())
            removeChildAt(i);
}

std::shared_ptr<DisplayObject> Sprite::getChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        return nullptr;
    return children_[index];
}

std::shared_ptr<DisplayObject> Sprite::getChildByName(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name() == name)
            return child;
    return nullptr;
}

int Sprite::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child)
            return i;
    return -1;
}

// As in addChildAt, the index counts after the child is taken out. No events are sent, and an
// object that is not a child is ignored.
void Sprite::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0)
        return;
    auto keep = children_[from];
    children_.erase(children_.begin() + from);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
}

void Sprite::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void Sprite::swapChildrenAt(int a, int b) {
    // Also catches the -1 that swapChildren passes on for an object that is not a child.
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren())
        return;
    std::swap(children_[a], children_[b]);
}

void Sprite::collectDescendants(std::vector<std::shared_ptr<DisplayObject>>& out) const {
    for (const auto& child : children_) {
        out.push_back(child);
        if (auto* sprite = dynamic_cast<const Sprite*>(child.get()))
            sprite->collectDescendants(out);
    }
}

// Climbs the parent links, so the cost depends on the object's depth and not on the size of this
// subtree. Null gives false.
bool Sprite::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent_)
        if (o == this)
            return true;
    return false;
}

// Passes the pointer down the subtree without events; addChildAt broadcasts after this call,
// removeChildAt before it.
void Sprite::setStage(Stage* stage) {
    stage_ = stage;
    for (auto& child : children_)
        child->setStage(stage);
}

void Sprite::renderSelf(Renderer& renderer, const Matrix& m, const ColorTransform& ct) const {
    // Shape declares renderSelf protected, so the call goes through the base class and still
    // reaches Shape's version. The drawing comes first to lie beneath the children.
    if (drawing_)
        static_cast<const DisplayObject*>(drawing_.get())->renderSelf(renderer, m, ct);
    for (const auto& child : children_)
        child->render(renderer, m, ct);
}

// Hands the combined matrix down so that rectangles are mapped once, at the leaves; mapping a box
// around already mapped boxes would grow it under rotation. Hidden children and masks add nothing,
// and a masked child counts only where its mask's bounds overlap.
Rect Sprite::boundsIn(const Matrix& m) const {
    Rect r;
    if (drawing_)
        r = static_cast<const DisplayObject*>(drawing_.get())->boundsIn(m);
    for (const auto& child : children_) {
        if (!child->visible_ || child->isMask())
            continue;
        Matrix cm = m * child->matrix();
        Rect cb = child->boundsIn(cm);
        if (child->mask_ && !cb.isEmpty())
            cb = cb.intersected(child->mask_->boundsIn(m * child->maskToParent()));
        r = r.united(cb);
    }
    return r;
}

// Tells whether the point touches anything shown here, regardless of the mouse flags. The mask is
// tested in this container's space, before the point is converted to the child's own.
bool Sprite::hitLocal(Point local, bool shapeFlag) const {
    for (const auto& child : children_) {
        if (!child->visible_ || child->isMask())
            continue;
        if (child->mask_ && !child->maskAllows(local))
            continue;
        if (child->hitLocal(child->matrix().inverted().apply(local), shapeFlag))
            return true;
    }
    return drawing_ && static_cast<const DisplayObject*>(drawing_.get())->hitLocal(local, shapeFlag);
}

// Finds the object that takes a pointer press, searching from the top child down. There are three
// outcomes: a target is returned, null with hitSomething set means something was touched that
// takes no events, and null alone means a miss.
DisplayObject* Sprite::hitTarget(Point parentPoint, bool& hitSomething) {
    if (!visible_ || isMask())
        return nullptr;
    if (mask_ && !maskAllows(parentPoint))
        return nullptr;
    Point local = matrix().inverted().apply(parentPoint);
    // Drawn content that takes no events itself (shapes, bitmaps, disabled objects) is
    // remembered: a lower child that does take the press still gets it, and otherwise the
    // press belongs to this container (or, when it is disabled too, to the next one up).
    bool contentHit = false;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = children_[i].get();
        bool childContent = false;
        DisplayObject* target = child->hitTarget(local, childContent);
        if (target) {
            if (mouseChildren_)
                return target;
            if (mouseEnabled_)
                return this;
            // Both flags are off: neither the child nor this container may take the press, so it
            // counts as touched content for the parent to claim.
            contentHit = true;
        } else if (childContent) {
            contentHit = true;
        }
    }
    // The own drawing lies below the children, so it is tested last, and by its exact shape
    // instead of its bounds.
    if (!contentHit && drawing_)
        contentHit = static_cast<const DisplayObject*>(drawing_.get())->hitLocal(local, true);
    if (!contentHit)
        return nullptr;
    if (mouseEnabled_)
        return this;
    hitSomething = true;
    return nullptr;
}

} // namespace platform
