#pragma once
// The base of everything that lives in a world: lifecycle hooks, the map entry's property
// lines, culling against the world's visible rectangle, locked bounds and deferred removal.
//
// The life of a world object, in order:
//  1. Made: the constructor; the map entry (`rootData`) is set before it is added.
//  2. Added to the stage, by itself or with an ancestor: `onAdd`, which applies the entry's
//     property lines (`parsingOther`) and, the first time only, calls `onInit`. Parent first: a
//     container is initialised before the children it already had, and a child it adds inside
//     its own `onInit` is initialised there and then. Added again later, the lines apply again,
//     `onInit` does not run again.
//  3. Each logic step, whoever steps it (the world, the level's layers, or the display frame
//     after `listenerFrame`) calls `onFrame`: `onMove`, `draw`, `onChange`, then the culling
//     (`isMustDrawStage` sets the visibility). Roles and the world's update list also get
//     `onSUpdate` once a second. Nothing leaves the tree inside the step.
//  4. `discarded` only marks it (`isRemoveing`).
//  5. After the step, `onFrameAfter` takes a marked object off its parent, which runs `onRemove`
//     on it and then on each of its descendants, and disposes it.
//  6. `dispose` runs once: the object first, then its children in their order, with no events.
// The world itself is marked in the same way (World::isDiscarded) and torn down by its own step
// once that step has unwound.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/MeshStyle.hpp"
#include "platform/runtime/Value.hpp"

namespace qxgame::display {

class World;
class FogSprite;

class DisplayObjectContainer : public platform::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(DisplayObjectContainer, "qxgame.display.DisplayObjectContainer")
public:
    using Rectangle = platform::display::Rectangle;
    using Point = platform::display::Point;

    static inline bool disableIFMustDraw = false;

    DisplayObjectContainer();
    ~DisplayObjectContainer() override;
    // The object as one of these, or null; no cast, for the loops of the world step.
    static DisplayObjectContainer* of(platform::display::DisplayObject* d) {
        return d && d->nodeKind() == kNodeKind ? static_cast<DisplayObjectContainer*>(d) : nullptr;
    }
    static void bind(platform::runtime::Binding<DisplayObjectContainer>& b);

    platform::runtime::Value rootData;  // the map entry this object was built from
    std::weak_ptr<World> world;
    bool isInited = false;
    bool isRemoveing = false;

    virtual void onInit() {}
    virtual void draw(bool force = false) { (void)force; }
    virtual void onFrame();
    virtual void onFrameAfter();
    virtual void onMove() {}
    virtual void onChange() {}
    virtual void setFogSprite(std::shared_ptr<FogSprite> fog) { _fog = std::move(fog); }
    virtual std::shared_ptr<FogSprite> getFogSprite() const { return _fog; }
    virtual void debug();
    virtual void discarded() { isRemoveing = true; }
    virtual void onSUpdate() {}
    virtual std::string targetName() const { return _targetName; }
    virtual void setTargetName(std::string t) { _targetName = std::move(t); }
    virtual bool isMustDrawStage();
    virtual std::string getName() const;
    virtual void setName(const std::string& name);
    // In the parent's space; the locked rectangle, moved with the object, while locked.
    virtual Rectangle bounds();
    void lockBounds();
    void unlockBounds() { _locked.reset(); }
    bool boundsLocked() const { return _locked.has_value(); }
    // The anchor of bubbles and tags: x, and the top of the bounds. One point, overwritten.
    virtual const Point& getPoltPos();
    void setPos(const Point& p) {
        setX(p.x);
        setY(p.y);
    }
    void callLate(std::function<void()> fn);
    // For objects no world steps: the display frame runs onFrame.
    void listenerFrame();
    void dispose() override;
    std::shared_ptr<World> currentWorld() const { return world.lock(); }
    // A mesh style "class": makes one style instance, and tells whether a style is of it.
    struct StyleClass {
        std::function<std::shared_ptr<platform::display::MeshStyle>()> make;
        std::function<bool(const platform::display::MeshStyle&)> isA;
    };
    template <class S>
    static StyleClass styleClass() {
        return {[] { return std::make_shared<S>(); },
                [](const platform::display::MeshStyle& s) { return dynamic_cast<const S*>(&s) != nullptr; }};
    }
    // Every direct mesh child without a style of that class gets a new one; children of this
    // base type pass the class on to their own children.
    void style(const StyleClass& cls);

protected:
    virtual void onAdd();
    virtual void onRemove() {}
    virtual void parsingOther();

private:
    static constexpr uint8_t kNodeKind = 1;
    std::string _targetName;
    std::shared_ptr<FogSprite> _fog;
    struct Locked {
        Rectangle rect;
        double x, y;
    };
    std::optional<Locked> _locked;
    Rectangle _lockedOut;
    Point _poltPos;
    std::vector<platform::runtime::ListenerId> _frameListeners;
};

}  // namespace qxgame::display
