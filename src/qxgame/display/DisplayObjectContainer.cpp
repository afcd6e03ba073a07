/*
 * Forms the base layer of the game's display objects, tying them to stage events, level data and
 * the frame loop. Entering the stage applies the settings in rootData and then initialises the
 * object once. listenerFrame hooks onFrame to the frame event; each frame moves and draws the
 * object and then hides it if it lies outside the world's drawing area. Bounds can be locked to
 * save measuring the children, and the visibility test uses the locked ones. dispose lets go of
 * the world, the data and the frame listeners before the platform's own part.
 */
#include "qxgame/display/DisplayObjectContainer.hpp"

#include "platform/anim/Juggler.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Mesh.hpp"
#include "platform/display/Quad.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/debug/Debug.hpp"
#include "qxgame/display/World.hpp"

namespace qxgame::display {

using namespace platform;
using runtime::Value;

DisplayObjectContainer::DisplayObjectContainer() {
    setNodeKind(kNodeKind);
    addEventListener(platform::display::DisplayEvent::ADDED_TO_STAGE, [this](runtime::Event& e) {
        if (e.target == this || e.currentTarget == this) onAdd();
    });
    addEventListener(platform::display::DisplayEvent::REMOVED_FROM_STAGE,
                     [this](runtime::Event&) { onRemove(); });
    if (debug::Debug::IS_SHOW_ROLE_LINE) debug();
}

DisplayObjectContainer::~DisplayObjectContainer() = default;

void DisplayObjectContainer::onAdd() {
    // The settings are applied on every entry to the stage and before onInit, which can therefore
    // rely on them. onInit itself runs only while isInited is false.
    parsingOther();
    if (!isInited) onInit();
    isInited = true;
}

// Reads the text under "other" as one key=value per line and sets the field of that name on this
// object.
void DisplayObjectContainer::parsingOther() {
    if (!rootData.isObject()) return;
    Value other = rootData.get("other");
    if (!other.isString() || other.asString().empty()) return;
    const std::string& text = other.asString();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // On the last line start moves past text.size(), which ends the loop. A trailing newline
        // yields one more, empty line, and the empty key skips it.
        start = end == std::string::npos ? text.size() + 1 : end + 1;
        size_t eq = line.find('=');
        std::string key = line.substr(0, eq);
        Value value;
        if (eq != std::string::npos) {
            // The value ends at a second equals sign: a=b=c sets a to b. A line without any equals
            // sign passes a default Value.
            size_t eq2 = line.find('=', eq + 1);
            std::string v = line.substr(eq + 1, eq2 == std::string::npos ? std::string::npos : eq2 - eq - 1);
            // Only true and false become booleans; a number is handed to setField as a string.
            if (v == "true")
                value = Value(true);
            else if (v == "false")
                value = Value(false);
            else
                value = Value(v);
        }
        if (key.empty() || (value.isString() && value.asString() == "null")) continue;
        if (setField(key, value)) {
            runtime::trace("赋值：" + key + " " + runtime::toString(value));
        } else {
            runtime::trace("属性不存在或不可写：" + key + " (" + className() + ")");
        }
    }
}

void DisplayObjectContainer::onFrame() {
    onMove();
    draw(false);
    onChange();
    // Visibility comes last, so it reflects the position and content that the calls above have
    // left.
    setVisible(isMustDrawStage());
}

void DisplayObjectContainer::onFrameAfter() {
    // A flagged object that has no parent is left alone here and is not disposed.
    if (isRemoveing && parent()) {
        removeFromParent(false);
        dispose();
    }
}

void DisplayObjectContainer::debug() {
    auto h = platform::display::Quad::create(200, 1, 0xFF0000);
    h->setX(-100);
    auto v = platform::display::Quad::create(1, 200, 0xFF0000);
    v->setY(-100);
    addChild(h);
    addChild(v);
}

bool DisplayObjectContainer::isMustDrawStage() {
    // With the test disabled the current visibility is returned, so onFrame sets it to what it
    // already was.
    if (disableIFMustDraw) return visible();  // before the world's lock, which it does not need
    auto w = world.lock();
    if (!w || !parent()) return visible();
    Rectangle b = bounds();
    // An object with nothing to show is hidden, but its onFrame goes on running and can show it
    // again once it has content.
    if (b.isEmpty()) return false;
    return b.intersects(w->drawRect());
}

// The instance name in the level data wins; targetName answers only when that is missing or empty.
// setName writes to the data, so it overrides targetName without changing it.
std::string DisplayObjectContainer::getName() const {
    if (rootData.isObject()) {
        Value n = rootData.get("instanceName");
        if (n.isString() && !n.asString().empty()) return n.asString();
    }
    return targetName();
}

void DisplayObjectContainer::setName(const std::string& n) {
    if (!rootData.isObject()) rootData = Value::object();
    rootData.set("instanceName", Value(n));
}

DisplayObjectContainer::Rectangle DisplayObjectContainer::bounds() {
    if (!_locked) return platform::display::DisplayObject::bounds();
    // The stored rectangle shifts by the movement since locking: locked with rect.x 5 at x 10, it
    // reads 25 at x 30. Changes of size, scale or children do not show until the bounds are locked
    // again or unlocked.
    _lockedOut = _locked->rect;
    _lockedOut.x += x() - _locked->x;
    _lockedOut.y += y() - _locked->y;
    return _lockedOut;
}

void DisplayObjectContainer::lockBounds() {
    _locked.reset();
    // Measures through the platform class, because this class's bounds would answer from a lock.
    _locked = Locked{platform::display::DisplayObject::bounds(), x(), y()};
}

// Pairs the object's own x with the top edge of its bounds. The result refers to a member that the
// next call overwrites, so copy it to keep it.
const DisplayObjectContainer::Point& DisplayObjectContainer::getPoltPos() {
    _poltPos.x = x();
    _poltPos.y = bounds().y;
    return _poltPos;
}

void DisplayObjectContainer::callLate(std::function<void()> fn) {
    anim::Juggler::shared().delayedCall(std::move(fn), 1.0 / 60, this);
}

void DisplayObjectContainer::listenerFrame() {
    // Each call adds another listener, so calling this twice runs onFrame twice a frame. The ids
    // are kept for dispose.
    _frameListeners.push_back(addEventListener(platform::display::DisplayEvent::ENTER_FRAME,
                                               [this](runtime::Event&) { onFrame(); }));
}

void DisplayObjectContainer::dispose() {
    // A second call must stop here, since subclasses and holders may both dispose the same object.
    if (disposed()) return;
    world.reset();
    _locked.reset();
    _fog.reset();
    rootData = Value();
    for (auto id : _frameListeners) removeEventListener(id);
    _frameListeners.clear();
    // Also takes off frame listeners that were added without going through listenerFrame.
    removeEventListeners(platform::display::DisplayEvent::ENTER_FRAME);
    platform::display::DisplayObjectContainer::dispose();
}

void DisplayObjectContainer::style(const StyleClass& cls) {
    auto give = [&cls](auto& drawn) {
        // A style that already is of the class stays, along with its settings. Otherwise each mesh
        // or image gets an instance of its own.
        if (!drawn.style() || !cls.isA(*drawn.style())) drawn.setStyle(cls.make());
    };
    for (auto& c : children()) {
        if (auto* mesh = dynamic_cast<platform::display::Mesh*>(c.get())) {
            give(*mesh);
        } else if (auto* image = dynamic_cast<platform::display::Image*>(c.get())) {
            give(*image);
        } else if (auto* base = dynamic_cast<DisplayObjectContainer*>(c.get())) {
            // Descends only into containers of this class; a plain platform container and its
            // children keep their styles.
            base->style(cls);
        }
    }
}

void DisplayObjectContainer::bind(runtime::Binding<DisplayObjectContainer>& b) {
    b.inherit<platform::display::DisplayObjectContainer>();
    b.property("isInited", &DisplayObjectContainer::isInited);
    b.readonly("isRemoveing", [](DisplayObjectContainer& d) { return d.isRemoveing; });
    b.property(
        "targetName", [](DisplayObjectContainer& d) { return d.targetName(); },
        [](DisplayObjectContainer& d, std::string v) { d.setTargetName(std::move(v)); });
    b.method("discarded", &DisplayObjectContainer::discarded);
    b.method("getName", &DisplayObjectContainer::getName);
    b.method("lockBounds", &DisplayObjectContainer::lockBounds);
    b.method("unlockBounds", &DisplayObjectContainer::unlockBounds);
}

}  // namespace qxgame::display
