#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/Event.h"
#include "platform/display/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class BitmapData;
class Renderer;
class Sprite;
class Stage;

using ListenerId = std::uint64_t;

// DisplayObject: a node of the retained display tree, with its transform, colour transform,
// visibility, pointer settings and event listeners. Parents own children through shared
// pointers; a child knows its parent without owning it.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    virtual const char* className() const { return "DisplayObject"; }

    float x() const { return x_; }
    void setX(float v) { x_ = v; }
    float y() const { return y_; }
    void setY(float v) { y_ = v; }
    float scaleX() const { return scaleX_; }
    void setScaleX(float v) { scaleX_ = v; }
    float scaleY() const { return scaleY_; }
    void setScaleY(float v) { scaleY_ = v; }
    // Degrees, clockwise on screen, kept in -180..180 like the editor shows them.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    float alpha() const { return alpha_; }
    void setAlpha(float v) { alpha_ = v; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct) { colorTransform_ = ct; }
    // Whether the object itself can be the target of pointer events. Objects that cannot
    // (and shapes and bitmaps, which never are) let a hit fall to the container holding them.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Shapes and bitmaps draw but never take pointer events themselves.
    virtual bool isInteractive() const { return true; }
    // Whether a press listener on this object makes it something to press: a stop for the
    // keyboard focus and a hand under the pointer. Surfaces that only take presses to be
    // dragged (a paged list's strip) or to end an edit turn it off.
    bool tabEnabled() const { return tabEnabled_; }
    void setTabEnabled(bool v) { tabEnabled_ = v; }
    // Whether the object itself listens for presses (click or mouseDown) and is tabEnabled.
    bool takesPresses() const;

    // Size of the bounds in the parent's space; setting one changes the scale to match.
    virtual float width() const;
    virtual float height() const;
    virtual void setWidth(float w);
    virtual void setHeight(float h);

    // The transform from this object's space to its parent's.
    Matrix matrix() const;
    // Sets x, y, scale and rotation from a matrix (a skew is lost).
    void setMatrix(const Matrix& m);
    // The transform from this object's space to the root's (the stage when on it).
    Matrix concatenatedMatrix() const;
    // The colour transform with every ancestor's applied (alpha folded in as a multiplier).
    ColorTransform concatenatedColorTransform() const;

    Sprite* parent() const { return parent_; }
    // The stage this object is on, or null.
    Stage* stage() const { return stage_; }
    // The topmost ancestor (this object when it has no parent).
    DisplayObject* root();

    // Bounds of what is drawn, in targetSpace's coordinates (null: the root's, global).
    Rect getBounds(const DisplayObject* targetSpace = nullptr) const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // The pointer position, in this object's space, as the stage last saw it.
    float mouseX() const;
    float mouseY() const;
    // Whether the global point lies in the bounds (shapeFlag false) or on what is drawn
    // (shapeFlag true: bitmap pixels with alpha, shape geometry, text boxes).
    bool hitTestPoint(float globalX, float globalY, bool shapeFlag = false) const;

    // Listeners run in the order they were added. A listener removed while an event is being
    // sent is not called again, even later in that same dispatch.
    ListenerId addEventListener(const std::string& type, std::function<void(Event&)> listener);
    void removeEventListener(ListenerId id);
    // Removes every listener of a type (all of them when the type is empty).
    void removeEventListeners(const std::string& type = {});
    bool hasEventListener(const std::string& type) const;
    // Sends the event to this object and, when it bubbles, to each ancestor. Returns false
    // when a listener stopped its propagation.
    bool dispatchEvent(Event& event);

    // Only the parts of this object under the mask's drawn area show and take hits. The mask
    // is not drawn itself. When it is on the display list it is placed by its own global
    // transform; otherwise it is taken to sit in this object's parent's space.
    void setMask(std::shared_ptr<DisplayObject> mask);
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    // Whether this object serves as another's mask (and so is not drawn).
    bool isMask() const { return maskUsers_ > 0; }

    // Draws the object and what it holds through the renderer; `toTarget` maps this object's
    // parent space into the renderer's pixels and `parentColor` is the parent's concatenated
    // colour transform. The renderer calls this on the root.
    void render(Renderer& renderer, const Matrix& toTarget, const ColorTransform& parentColor) const;

    // The deepest object under a point (in this object's parent space) that would take a
    // press, honouring visibility, masks, mouseEnabled and mouseChildren. `hitSomething` tells
    // whether anything drawn was under the point even when no object would take it.
    virtual DisplayObject* hitTarget(Point parentPoint, bool& hitSomething);

protected:
    // Draws this object's own content (not its transform, visibility or mask, which render()
    // handles); m maps local space to target pixels, ct is the concatenated colour transform.
    virtual void renderSelf(Renderer&, const Matrix&, const ColorTransform&) const {}
    // The bounds of what this object draws in its own space, transformed by m. Empty when it
    // draws nothing.
    virtual Rect boundsIn(const Matrix&) const { return {}; }
    // Whether the local point is on what this object draws.
    virtual bool hitLocal(Point, bool) const { return false; }
    // Called when the stage this object is on changes (containers pass it on to children).
    virtual void setStage(Stage* stage);

private:
    friend class Sprite;
    friend class Stage;
    friend class BitmapData;

    bool maskAllows(Point parentPoint) const;
    Matrix maskToParent() const;

    struct Listener {
        ListenerId id;
        std::string type;
        std::shared_ptr<std::function<void(Event&)>> fn;
    };

    std::string name_;
    float x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool tabEnabled_ = true;
    ColorTransform colorTransform_;
    Sprite* parent_ = nullptr;
    Stage* stage_ = nullptr;
    std::shared_ptr<DisplayObject> mask_;
    int maskUsers_ = 0;
    // The masked drawing of the last frame, reused as the layer of the next.
    mutable std::shared_ptr<BitmapData> maskLayer_;
    std::vector<Listener> listeners_;
    static ListenerId nextListenerId_;
};

} // namespace platform
