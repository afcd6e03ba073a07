/*
 * Holds a node's transform, appearance and mask, and answers coordinate, bounds and hit queries
 * from its place in the tree. Setters of position, pivot, scale, skew and rotation only mark the
 * local matrix stale; the next reader rebuilds it. Matrices are combined along the parent chain on
 * demand, so moving a parent needs no notice to its descendants. Disposal detaches the node first
 * and then lets go of its listeners, tweens, mask and filter.
 */
#include "platform/display/DisplayObject.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/anim/Juggler.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/FragmentFilter.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/BlendMode.hpp"

namespace platform::display {

DisplayObject::~DisplayObject() {
    // Keeps the mask's user count right for an object destroyed without dispose; after dispose the
    // pointer is null and nothing is counted twice.
    if (_mask) --_mask->_maskUsers;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask.get() == this) throw std::invalid_argument("setMask: an object cannot mask itself");
    // Counting up before down means that setting the same mask again goes 1, 2, 1 and never
    // touches 0. The pointer is replaced last, since that may destroy the old mask.
    if (mask) ++mask->_maskUsers;
    if (_mask) --_mask->_maskUsers;
    _mask = std::move(mask);
}

void DisplayObject::bind(runtime::Binding<DisplayObject>& b) {
    using D = DisplayObject;
    // Pointers to virtual members still reach a subclass's override, so setting x or width by name
    // behaves like the direct call.
    b.property("x", &D::x, &D::setX)
        .property("y", &D::y, &D::setY)
        .property("pivotX", &D::pivotX, &D::setPivotX)
        .property("pivotY", &D::pivotY, &D::setPivotY)
        .property("scaleX", &D::scaleX, &D::setScaleX)
        .property("scaleY", &D::scaleY, &D::setScaleY)
        .property("rotation", &D::rotation, &D::setRotation)
        .property("skewX", &D::skewX, &D::setSkewX)
        .property("skewY", &D::skewY, &D::setSkewY)
        .property("alpha", &D::alpha, &D::setAlpha)
        .property("visible", &D::visible, &D::setVisible)
        .property("touchable", &D::touchable, &D::setTouchable)
        .property("width", &D::width, &D::setWidth)
        .property("height", &D::height, &D::setHeight)
        .property(
            "name", [](D& d) { return d.name(); }, [](D& d, std::string n) { d.setName(std::move(n)); })
        .property(
            "blendMode", [](D& d) { return d.blendMode(); },
            [](D& d, std::string m) { d.setBlendMode(std::move(m)); })
        .method("removeFromParent", &D::removeFromParent)
        .method("dispose", &D::dispose);
}

void DisplayObject::setX(double v) {
    // Writing the value already held keeps the cached matrix valid.
    if (_x != v) _x = v, invalidate();
}
void DisplayObject::setY(double v) {
    if (_y != v) _y = v, invalidate();
}
void DisplayObject::setPivotX(double v) {
    if (_pivotX != v) _pivotX = v, invalidate();
}
void DisplayObject::setPivotY(double v) {
    if (_pivotY != v) _pivotY = v, invalidate();
}
void DisplayObject::setScaleX(double v) {
    if (_scaleX != v) _scaleX = v, invalidate();
}
void DisplayObject::setScaleY(double v) {
    if (_scaleY != v) _scaleY = v, invalidate();
}
void DisplayObject::setSkewX(double v) {
    if (_skewX != v) _skewX = v, invalidate();
}
void DisplayObject::setSkewY(double v) {
    if (_skewY != v) _skewY = v, invalidate();
}

void DisplayObject::setRotation(double r) {
    constexpr double pi = std::numbers::pi;
    // An infinite or NaN angle would come out of remainder as NaN and spoil the matrix, so it
    // counts as no rotation.
    if (!std::isfinite(r)) r = 0;
    // Takes off the nearest whole number of turns: 3/2 pi becomes -1/2 pi. Angles already in
    // range, both ends included, are left exactly as given.
    if (r < -pi || r > pi) r = std::remainder(r, 2 * pi);
    if (_rotation != r) _rotation = r, invalidate();
}

void DisplayObject::setAlpha(double v) {
    // clamp would let a NaN through, so it is turned into 0 first.
    _alpha = std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0);
}

void DisplayObject::setBlendMode(std::string mode) {
    _blendMode = mode.empty() ? "auto" : std::move(mode);
    // Looks up the stored name, because mode may have been moved from by now.
    _blendIndex = static_cast<int8_t>(render::blendModeIndex(_blendMode));
}

double DisplayObject::width() const {
    return bounds().width;
}
double DisplayObject::height() const {
    return bounds().height;
}

// Scales so that the bounds in the parent's space get the asked size. A scale of 0 has no
// size to measure from, so it is measured at 1.
void DisplayObject::setWidth(double w) {
    if (_scaleX == 0) setScaleX(1);
    // Measured after the scale is made nonzero. At scale 2 and 50 wide, asking for 100 gives scale
    // 4. Under rotation or skew the width also depends on scaleY, so the result may differ from
    // the size asked. An object without width ignores any size but 0.
    double actual = width();
    if (actual != 0)
        setScaleX(_scaleX * w / actual);
    else if (w == 0)
        setScaleX(0);
}

void DisplayObject::setHeight(double h) {
    if (_scaleY == 0) setScaleY(1);
    // As for the width, with the same limits under rotation and skew.
    double actual = height();
    if (actual != 0)
        setScaleY(_scaleY * h / actual);
    else if (h == 0)
        setScaleY(0);
}

std::shared_ptr<DisplayObject> DisplayObject::self() {
    if (auto owner = weak_from_this().lock()) return std::static_pointer_cast<DisplayObject>(owner);
    // The aliasing constructor with an empty owner gives a non-null pointer that keeps nothing
    // alive, so it must not outlast the object.
    return std::shared_ptr<DisplayObject>(std::shared_ptr<void>(), this);
}

DisplayObject* DisplayObject::base() {
    DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    return o;
}

Stage* DisplayObject::stage() {
    // Null when the topmost ancestor is not a Stage, as in a detached subtree; a stage returns
    // itself.
    return dynamic_cast<Stage*>(base());
}

void DisplayObject::removeFromParent(bool dispose) {
    if (_parent) {
        _parent->removeChild(this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

// The sine and cosine of an angle, kept for the angle last asked: crowds turn by one angle.
static void sinCos(double angle, double& sn, double& cs) {
    // One slot per thread, so no lock is needed; the starting values are already right for angle
    // 0.
    static thread_local double lastAngle = 0, lastSin = 0, lastCos = 1;
    if (angle != lastAngle) {
        lastAngle = angle;
        lastSin = std::sin(angle);
        lastCos = std::cos(angle);
    }
    sn = lastSin;
    cs = lastCos;
}

[[gnu::always_inline]] inline Matrix DisplayObject::computeMatrix() const {
    double sn = 0, cs = 1;
    if (_rotation != 0) {
        // Tries the object's own stored pair first and falls back to the thread's last angle, so
        // an unchanged rotation costs no trigonometry.
        if (_rotation != _sinCosOf) sinCos(_rotation, _sin, _cos), _sinCosOf = _rotation;
        sn = _sin, cs = _cos;
    }
    Matrix m;
    if (_skewX == 0 && _skewY == 0) {
        if (_rotation == 0) return {_scaleX, 0, 0, _scaleY, _x - _pivotX * _scaleX, _y - _pivotY * _scaleY};
        m = {_scaleX * cs, _scaleX * sn, -_scaleY * sn, _scaleY * cs, 0, 0};
    } else {
        // Scale, then skew (x axis turned by skewY, y axis by skewX), then rotate.
        Matrix s{_scaleX, 0, 0, _scaleY, 0, 0};
        double cx = std::cos(_skewX), sx = std::sin(_skewX), cy = std::cos(_skewY), sy = std::sin(_skewY);
        Matrix k{cy, sy, -sx, cx, 0, 0};
        Matrix r{cs, sn, -sn, cs, 0, 0};
        // Order matters: concat applies the left matrix first.
        m = s.concat(k).concat(r);
    }
    // Chosen so that the pivot lands on (x, y): with x 100, pivotX 10 and scale 2, unrotated, tx
    // is 80, and local 10 maps to 20 + 80 = 100.
    m.tx = _x - _pivotX * m.a - _pivotY * m.c;
    m.ty = _y - _pivotX * m.b - _pivotY * m.d;
    return m;
}

const Matrix& DisplayObject::updateMatrix() const {
    _matrix = computeMatrix();
    _matrixDirty = false;
    return _matrix;
}

// Works from the fresh matrix in registers: reading it back from memory just after writing it
// stalls on every object that moved.
void DisplayObject::concatMatrix(const Matrix& outer, Matrix& out) const {
    if (!_matrixDirty) {
        out = _matrix.concat(outer);
        return;
    }
    Matrix m = computeMatrix();
    // Stored as well as returned, so later queries find the cache valid.
    _matrix = m;
    _matrixDirty = false;
    out = m.concat(outer);
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* target) const {
    if (target == this) return {};
    if (target == _parent && target) return transformationMatrix();
    // Up to the topmost ancestor, then back down into the target's space when there is one.
    Matrix up;
    const DisplayObject* common = nullptr;
    if (target) {
        for (const DisplayObject* o = this; o; o = o->_parent) {
            // Tested before o's own matrix is added: the result must end in the target's space,
            // not in that of its parent.
            if (o == target) return up;
            if (target->isAncestorOrSelf(o)) {
                // The nearest common ancestor; its own matrix stays out of both up and down.
                common = o;
                break;
            }
            up = up.concat(o->transformationMatrix());
        }
    } else {
        // With no target the topmost ancestor's own transform is included.
        for (const DisplayObject* o = this; o; o = o->_parent) up = up.concat(o->transformationMatrix());
        return up;
    }
    if (!common) return up;  // different trees: the best we can do is our own root space
    Matrix down;
    for (const DisplayObject* o = target; o != common; o = o->_parent)
        down = down.concat(o->transformationMatrix());
    // Up leads into the common ancestor's space, the inverse of down from there into the target's.
    // For siblings at x 10 and x 30 the shift is 10 - 30 = -20.
    return up.concat(down.inverted());
}

bool DisplayObject::isAncestorOrSelf(const DisplayObject* o) const {
    for (const DisplayObject* p = this; p; p = p->_parent)
        if (p == o) return true;
    return false;
}

Rectangle DisplayObject::getBounds(const DisplayObject* target) const {
    // A plain node has no area of its own: its bounds are its origin as seen from the target, with
    // zero size.
    Point p = getTransformationMatrix(target).transform(0, 0);
    return {p.x, p.y, 0, 0};
}

Rectangle DisplayObject::bounds() const {
    // Without a parent this passes null, so the object's own transform still counts in its width
    // and height.
    return getBounds(_parent);
}

// Global means the topmost ancestor's space (the stage's), not counting its own transform.
Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(topmost()).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(topmost()).inverted().transform(global);
}

const DisplayObject* DisplayObject::topmost() const {
    const DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    return o;
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!_visible || !_touchable) return nullptr;
    // Asks for the bounds in the object's own space, because the point is already local.
    return getBounds(this).contains(local.x, local.y) ? this : nullptr;
}

void DisplayObject::dispose() {
    if (_disposed) return;
    // Set before anything else runs, so a dispose called again from a removal listener returns at
    // once.
    _disposed = true;
    auto keep = weak_from_this().lock();                   // leaving the parent may drop the last owner
    if (_parent && !_leaving) _parent->removeChild(this);  // a removal under way finishes the job
    // Comes after leaving the parent, so listeners can still hear the removal.
    removeEventListeners();
    // With several base classes the HostObject part may have another address than this, so the
    // cast fixes which pointer identifies the owner.
    anim::Juggler::cancelOwnerEverywhere(static_cast<const runtime::HostObject*>(this));
    // Goes through the setter so that the mask's user count drops too.
    setMask(nullptr);
    _filter.reset();
}

runtime::EventDispatcher* DisplayObject::bubbleParent() const {
    // Events bubble along the display tree; null at its top.
    return _parent;
}

}  // namespace platform::display
