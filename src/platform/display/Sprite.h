#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Sprite: a container of display objects, drawn in order (the last child on top).
class Shape;

class Sprite : public DisplayObject {
public:
    Sprite();
    ~Sprite() override;
    const char* className() const override { return "Sprite"; }

    // Adds (or moves) the child to the top. A child already in another container leaves it
    // first. Adding an object to itself or to one of its descendants is refused (returns null).
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // Index is clamped to 0..numChildren().
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Returns the removed child, or null when it was not a child of this container.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
        return removeChild(child.get());
    }
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes children beginIndex..endIndex inclusive (all by default).
    void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff);
    // Null when the index is out of range.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first (lowest) child of that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // getChildByName cast to a type; null when missing or of another type.
    template <class T> std::shared_ptr<T> getChild(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const { return getChildIndex(child.get()); }
    void setChildIndex(const DisplayObject* child, int index);
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) { setChildIndex(child.get(), index); }
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);
    int numChildren() const { return static_cast<int>(children_.size()); }
    // Whether the object is this container or lies anywhere below it.
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    // Every object below this container, parents before their children, appended to `out`.
    void collectDescendants(std::vector<std::shared_ptr<DisplayObject>>& out) const;

    // Whether children can be pointer targets; when false a hit on any child goes to this
    // container instead.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    // The container's own drawing, shown below its children (made on first use).
    Graphics& graphics();

    DisplayObject* hitTarget(Point parentPoint, bool& hitSomething) override;

protected:
    void renderSelf(Renderer& renderer, const Matrix& m, const ColorTransform& ct) const override;
    Rect boundsIn(const Matrix& m) const override;
    bool hitLocal(Point local, bool shapeFlag) const override;
    void setStage(Stage* stage) override;

private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
    std::shared_ptr<Shape> drawing_;
};

} // namespace platform
