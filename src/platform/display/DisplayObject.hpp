#pragma once
// The node of the display tree. Owned through std::shared_ptr (parents own children); the
// tree and every query on it work without a GL context.
#include <memory>
#include <string>

#include "platform/display/Events.hpp"
#include "platform/display/Geometry.hpp"
#include "platform/runtime/Binding.hpp"
#include "platform/runtime/EventDispatcher.hpp"

namespace platform::render {
class Painter;
}

namespace platform::display {

class DisplayObjectContainer;
class FragmentFilter;
class Stage;

class DisplayObject : public runtime::Bindable, public runtime::EventDispatcher {
    MUDRIK_BINDABLE(DisplayObject, "platform.display.DisplayObject")
public:
    DisplayObject() = default;
    ~DisplayObject() override;
    static void bind(runtime::Binding<DisplayObject>& b);

    double x() const { return _x; }
    double y() const { return _y; }
    virtual void setX(double v);
    virtual void setY(double v);
    double pivotX() const { return _pivotX; }
    double pivotY() const { return _pivotY; }
    void setPivotX(double v);
    void setPivotY(double v);
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    virtual void setScaleX(double v);
    virtual void setScaleY(double v);
    void setScale(double v) { setScaleX(v), setScaleY(v); }
    double rotation() const { return _rotation; }  // radians, kept within -pi..pi
    virtual void setRotation(double radians);
    double skewX() const { return _skewX; }
    double skewY() const { return _skewY; }
    void setSkewX(double radians);
    void setSkewY(double radians);
    double alpha() const { return _alpha; }
    virtual void setAlpha(double v);  // clamped to 0..1
    bool visible() const { return _visible; }
    virtual void setVisible(bool v) { _visible = v; }
    bool touchable() const { return _touchable; }
    void setTouchable(bool v) { _touchable = v; }
    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }
    // "auto" takes the parent's mode; otherwise one of the names in render/BlendMode.hpp.
    const std::string& blendMode() const { return _blendMode; }
    void setBlendMode(std::string mode);
    int blendIndex() const { return _blendIndex; }  // the painter's index of the mode; -1 for "auto"

    // Size of the bounds in the parent's space; setting one scales the object to fit.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    DisplayObjectContainer* parent() const { return _parent; }
    // This object as a container, or null: cheaper than a cast on paths that visit every node.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    // A tag that a layer above gives its own node type, so its loops over every child can tell
    // those apart without a cast; 0 for the platform's own nodes.
    uint8_t nodeKind() const { return _nodeKind; }
    DisplayObject* base();  // the topmost ancestor (this when there is no parent)
    Stage* stage();         // the stage this object is on, or null
    // This object as a shared pointer; one that owns nothing when no shared pointer owns the
    // object (a stage on the stack of a test, say).
    std::shared_ptr<DisplayObject> self();
    void removeFromParent(bool dispose = false);

    // Maps this object's coordinates into targetSpace's; null means the space above the topmost
    // ancestor (its own transform included).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    const Matrix& transformationMatrix() const {  // to the parent's space
        return _matrixDirty ? updateMatrix() : _matrix;
    }
    // out = transformationMatrix() then outer; out may not be outer.
    void concatMatrix(const Matrix& outer, Matrix& out) const;
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
    Rectangle bounds() const;  // in the parent's space
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // The object under a point in local coordinates, honouring visible and touchable.
    virtual DisplayObject* hitTest(Point local);

    // Drawing shows only where the mask draws (outside it when inverted). A mask on the display
    // tree is placed as it stands there and is not drawn in its own place; one without a parent
    // sits in this object's own space.
    const std::shared_ptr<DisplayObject>& mask() const { return _mask; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool maskInverted() const { return _maskInverted; }
    void setMaskInverted(bool on) { _maskInverted = on; }
    bool isMask() const { return _maskUsers > 0; }
    // Drawn through the filter: into a texture first, then through its program.
    const std::shared_ptr<FragmentFilter>& filter() const { return _filter; }
    void setFilter(std::shared_ptr<FragmentFilter> filter) { _filter = std::move(filter); }

    // Explicit and idempotent: leaves the parent, drops listeners, cancels tweens and delayed
    // calls that belong to the object. Overrides call the base.
    virtual void dispose();
    bool disposed() const { return _disposed; }

    // Draws the object; the painter has already applied this object's transform and alpha.
    virtual void render(render::Painter&) {}
    bool hasVisibleArea() const { return _visible && _alpha > 0 && _scaleX != 0 && _scaleY != 0; }

protected:
    runtime::EventDispatcher* bubbleParent() const override;
    void setNodeKind(uint8_t kind) { _nodeKind = kind; }

private:
    friend class DisplayObjectContainer;
    void invalidate() { _matrixDirty = true; }
    const Matrix& updateMatrix() const;
    Matrix computeMatrix() const;
    bool isAncestorOrSelf(const DisplayObject* o) const;  // o is this or one of its ancestors
    const DisplayObject* topmost() const;

    // Names first, then what every drawn frame reads, together: a frame over many objects waits
    // on memory more than it computes.
    std::string _name, _blendMode = "auto";
    double _x = 0, _y = 0, _pivotX = 0, _pivotY = 0, _scaleX = 1, _scaleY = 1;
    double _rotation = 0, _skewX = 0, _skewY = 0, _alpha = 1;
    mutable Matrix _matrix;
    // The sine and cosine of _sinCosOf: kept while the rotation stays.
    mutable double _sin = 0, _cos = 1, _sinCosOf = 0;
    std::shared_ptr<DisplayObject> _mask;
    std::shared_ptr<FragmentFilter> _filter;
    DisplayObjectContainer* _parent = nullptr;
    int _maskUsers = 0;       // objects this one masks
    int8_t _blendIndex = -1;  // of _blendMode; -1 for "auto" (and names the painter does not know)
    bool _visible = true, _touchable = true, _disposed = false;
    bool _leaving = false;  // its removal events are running
    bool _maskInverted = false;
    mutable bool _matrixDirty = true;
    uint8_t _nodeKind = 0;
};

}  // namespace platform::display
