/*
 * Places, colours, hit-tests and draws a node of the display tree, and sends events up from it.
 * Matrices and colour transforms are worked out on demand from the node's own fields and its
 * ancestors', so a setter has no cached result to refresh. Hit tests on drawn content and drawing
 * both start in the parent's space, then pass the mask and this node's matrix on the way to
 * hitLocal or renderSelf, which subclasses override. A mask is held by shared pointer and counted
 * in maskUsers_; that count keeps it from being drawn or picked as a press target.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/BitmapData.h"
#include "platform/display/BitmapRenderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Starts at 1, so the holder of an id can use 0 for "no listener". One counter serves all objects,
// so two objects do not hand out the same id.
ListenerId DisplayObject::nextListenerId_ = 1;

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // The mask may outlive this object, and would stay undrawn if its count were not given back.
    if (mask_)
        --mask_->maskUsers_;
}

void DisplayObject::setRotation(float degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270
    // becomes -90, -270 becomes 90, and 180 stays 180.
    float r = std::fmod(degrees, 360.0f);
    if (r > 180)
        r -= 360;
    else if (r < -180)
        r += 360;
    rotation_ = r;
}

Matrix DisplayObject::matrix() const {
    if (rotation_ == 0)
        return {scaleX_, 0, 0, scaleY_, x_, y_};
    float rad = rotation_ * 3.14159265358979f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_};
}

void DisplayObject::setMatrix(const Matrix& m) {
    x_ = m.tx;
    y_ = m.ty;
    scaleX_ = std::hypot(m.a, m.b);
    scaleY_ = std::hypot(m.c, m.d);
    // hypot loses the sign, so a mirrored matrix is always read as a negative scaleY. An object
    // with scaleX -1 comes back as scaleX 1, scaleY -1 and rotation 180, which gives the same
    // matrix.
    if (m.determinant() < 0)
        scaleY_ = -scaleY_;
    rotation_ = scaleX_ == 0 ? 0 : std::atan2(m.b, m.a) * 180.0f / 3.14159265358979f;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // Each parent goes on the left, so it is applied after everything below it.
    for (const DisplayObject* p = parent_; p; p = p->parent_)
        m = p->matrix() * m;
    return m;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform ct = colorTransform_;
    // Alpha joins as a multiplier and so builds up down the tree: 0.5 inside a parent of 0.5 gives
    // 0.25.
    ct.alphaMultiplier *= alpha_;
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        ColorTransform up = p->colorTransform_;
        up.alphaMultiplier *= p->alpha_;
        ct = up.concatenated(ct);
    }
    return ct;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

float DisplayObject::width() const {
    return boundsIn(matrix()).width;
}
float DisplayObject::height() const {
    return boundsIn(matrix()).height;
}

void DisplayObject::setWidth(float w) {
    // Measures at scale 1 with the present rotation, so the old scale has no part in the result:
    // an unrotated object 50 wide at scale 1 gets scaleX 2 for a width of 100. When nothing is
    // drawn the base is 0 and the scale stays as it was.
    Matrix unscaled = Matrix::rotationDegrees(rotation_);
    float base = boundsIn(unscaled).width;
    if (base > 0)
        scaleX_ = w / base;
}

void DisplayObject::setHeight(float h) {
    Matrix unscaled = Matrix::rotationDegrees(rotation_);
    float base = boundsIn(unscaled).height;
    if (base > 0)
        scaleY_ = h / base;
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Matrix m = concatenatedMatrix();
    if (targetSpace)
        m = targetSpace->concatenatedMatrix().inverted() * m;
    Rect r = boundsIn(m);
    if (mask_ && !r.isEmpty()) {
        // The mask's box takes the same way as the object's, through the parent to global and on
        // to the target space, since boxes can only be intersected in one space.
        Matrix toSpace = targetSpace ? targetSpace->concatenatedMatrix().inverted() : Matrix{};
        Matrix parentGlobal = parent_ ? parent_->concatenatedMatrix() : Matrix{};
        r = r.intersected(mask_->boundsIn(toSpace * parentGlobal * maskToParent()));
    }
    return r;
}

Point DisplayObject::localToGlobal(Point p) const {
    return concatenatedMatrix().apply(p);
}
Point DisplayObject::globalToLocal(Point p) const {
    return concatenatedMatrix().inverted().apply(p);
}

float DisplayObject::mouseX() const {
    return stage_ ? globalToLocal({stage_->pointerX(), stage_->pointerY()}).x : 0;
}
float DisplayObject::mouseY() const {
    return stage_ ? globalToLocal({stage_->pointerX(), stage_->pointerY()}).y : 0;
}

bool DisplayObject::hitTestPoint(float globalX, float globalY, bool shapeFlag) const {
    if (!shapeFlag)
        return getBounds(nullptr).contains(globalX, globalY);
    // Both the mask test and the inverse of matrix() expect a point in the parent's space, so the
    // global point is brought there first.
    Point parentPoint = parent_ ? parent_->globalToLocal({globalX, globalY}) : Point{globalX, globalY};
    if (mask_ && !maskAllows(parentPoint))
        return false;
    return hitLocal(matrix().inverted().apply(parentPoint), true);
}

ListenerId DisplayObject::addEventListener(const std::string& type, std::function<void(Event&)> listener) {
    ListenerId id = nextListenerId_++;
    // The function sits behind a shared pointer so that a listener can remove itself while it
    // runs: the copy held by dispatchEvent keeps it alive until it returns.
    listeners_.push_back({id, type, std::make_shared<std::function<void(Event&)>>(std::move(listener))});
    return id;
}

void DisplayObject::removeEventListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void DisplayObject::removeEventListeners(const std::string& type) {
    std::erase_if(listeners_, [&type](const Listener& l) { return type.empty() || l.type == type; });
}

bool DisplayObject::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&type](const Listener& l) { return l.type == type; });
}

bool DisplayObject::dispatchEvent(Event& event) {
    event.target_ = this;
    event.stopped_ = event.stoppedNow_ = false;
    // Ancestors are held for the whole dispatch: a listener may take an object out of the tree
    // (dropping the last owner) while the event is still on its way up.
    std::vector<std::pair<DisplayObject*, std::shared_ptr<DisplayObject>>> chain;
    // The path is fixed before the first listener runs, so moving an object meanwhile does not
    // change who is visited. An object that no shared pointer owns locks to null and is not held.
    chain.emplace_back(this, weak_from_this().lock());
    if (event.bubbles())
        for (DisplayObject* p = parent_; p; p = p->parent_)
            chain.emplace_back(p, p->weak_from_this().lock());
    auto* mouse = dynamic_cast<MouseEvent*>(&event);
    for (auto& [object, keep] : chain) {
        if (object->listeners_.empty())
            continue;
        event.currentTarget_ = object;
        if (mouse) {
            Point local = object->globalToLocal({mouse->stageX, mouse->stageY});
            mouse->localX = local.x;
            mouse->localY = local.y;
        }
        // Runs from a copy, because a listener may add or remove others and so change the vector.
        // One added to this object now waits for the next dispatch; one removed is caught by the
        // id check below.
        std::vector<Listener> snapshot;
        for (const Listener& l : object->listeners_)
            if (l.type == event.type())
                snapshot.push_back(l);
        for (const Listener& l : snapshot) {
            bool stillThere = std::any_of(object->listeners_.begin(), object->listeners_.end(),
                                          [&l](const Listener& o) { return o.id == l.id; });
            if (!stillThere)
                continue;
            (*l.fn)(event);
            if (event.stoppedNow_)
                break;
        }
        if (event.stopped_)
            break;
    }
    event.currentTarget_ = nullptr;
    return !event.stopped_;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask.get() == this)
        return;
    // Down for the old mask before up for the new, so setting the same mask again leaves its count
    // unchanged.
    if (mask_)
        --mask_->maskUsers_;
    mask_ = std::move(mask);
    if (mask_)
        ++mask_->maskUsers_;
    maskLayer_.reset();
}

Matrix DisplayObject::maskToParent() const {
    if (!mask_)
        return {};
    if (!mask_->parent_)
        return mask_->matrix();
    // A mask with a parent may sit in another branch, so its matrix goes up to global and back
    // down into this object's parent space.
    Matrix parentGlobal = parent_ ? parent_->concatenatedMatrix() : Matrix{};
    return parentGlobal.inverted() * mask_->concatenatedMatrix();
}

bool DisplayObject::maskAllows(Point parentPoint) const {
    if (!mask_)
        return true;
    return mask_->hitLocal(maskToParent().inverted().apply(parentPoint), true);
}

void DisplayObject::setStage(Stage* stage) {
    stage_ = stage;
}

DisplayObject* DisplayObject::hitTarget(Point parentPoint, bool& hitSomething) {
    if (!visible_ || isMask())
        return nullptr;
    if (mask_ && !maskAllows(parentPoint))
        return nullptr;
    if (!hitLocal(matrix().inverted().apply(parentPoint), true))
        return nullptr;
    if (isInteractive() && mouseEnabled_)
        return this;
    hitSomething = true;
    return nullptr;
}

bool DisplayObject::takesPresses() const {
    return tabEnabled_ && (hasEventListener(MouseEvent::CLICK) || hasEventListener(MouseEvent::MOUSE_DOWN));
}

void DisplayObject::render(Renderer& renderer, const Matrix& toTarget, const ColorTransform& parentColor) const {
    if (!visible_ || isMask())
        return;
    ColorTransform own = colorTransform_;
    own.alphaMultiplier *= alpha_;
    ColorTransform ct = parentColor.concatenated(own);
    // With both at or below 0 every pixel's alpha clamps to 0. A positive offset alone can still
    // make pixels show, so the multiplier is not enough to decide.
    if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0)
        return;
    Matrix m = toTarget * matrix();
    if (!mask_) {
        renderSelf(renderer, m, ct);
        return;
    }

    // The masked drawing is composed on the CPU in a layer covering just what shows, then
    // handed to the renderer as one picture; masks are small (dials), so this stays cheap.
    Matrix maskM = toTarget * maskToParent();
    Rect area = boundsIn(m).intersected(mask_->boundsIn(maskM)).intersected(renderer.targetBounds());
    if (area.isEmpty())
        return;
    // Rounds outwards so that partly covered edge pixels are kept: an area from 10.3 to 20.6 gives
    // left 10 and width 21 - 10 = 11.
    int left = int(std::floor(area.x)), top = int(std::floor(area.y));
    int w = int(std::ceil(area.right())) - left, h = int(std::ceil(area.bottom())) - top;
    if (w <= 0 || h <= 0)
        return;
    // A layer of the same size is reused, but it must be cleared first, since drawing blends over
    // what the last frame left.
    if (!maskLayer_ || maskLayer_->width() != w || maskLayer_->height() != h)
        maskLayer_ = std::make_shared<BitmapData>(w, h);
    else
        maskLayer_->fillRect(maskLayer_->rect(), 0);
    // Moves the area's corner to pixel 0,0 of the layer. The mask gets the same shift, so index i
    // means the same place in both bitmaps.
    Matrix shift = Matrix::translation(float(-left), float(-top));
    {
        BitmapRenderer layer(*maskLayer_);
        renderSelf(layer, shift * m, ct);
    }
    BitmapData coverage(w, h);
    {
        BitmapRenderer maskRenderer(coverage);
        // Calls renderSelf directly, as render() would return at once for an object in use as a
        // mask. The mask's own alpha and colour transform are therefore left out of the coverage.
        mask_->renderSelf(maskRenderer, shift * maskM, ColorTransform{});
    }
    std::uint32_t* px = maskLayer_->mutablePixels();
    const std::uint32_t* cov = coverage.pixels();
    for (int i = 0; i < w * h; ++i) {
        // Scales alpha by the mask's coverage; the 127 rounds to nearest, so 200 and 200 give
        // 40127 / 255 = 157. Colours are unpremultiplied and stay as they are.
        std::uint32_t a = ((px[i] >> 24) * (cov[i] >> 24) + 127) / 255;
        px[i] = (a << 24) | (px[i] & 0xffffff);
    }
    maskLayer_->markChanged();
    // The colour transform is already in the layer's pixels, so an identity is passed; giving ct
    // again would apply it twice.
    renderer.drawBitmap(*maskLayer_, maskLayer_->rect(), Matrix::translation(float(left), float(top)), ColorTransform{},
                        false);
}

} // namespace platform
