/*
 * Shows a collection's rows through a small set of reused item renderers inside a clipped,
 * scrollable content sprite. draw() lays out all rows from known or estimated sizes, gives
 * renderers only to the rows in view and measures them, asking for another pass when a size turns
 * out different. Touches and ScrollMotion change the position through setScroll, which moves the
 * content and invalidates the list so that draw() picks the rows anew. Public calls that depend on
 * scroll ranges or row positions run validate() first, because those values come from draw().
 */
#include "platform/ui/List.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/anim/Juggler.hpp"
#include "platform/anim/Transitions.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Theme.hpp"

namespace platform::ui {

using display::DisplayObject;
using display::Point;
namespace TouchPhase = display::TouchPhase;

namespace {
constexpr double DRAG_THRESHOLD = 8;     // pixels a press moves before it becomes a drag
constexpr double THROW_TIME = 0.5;       // seconds the content coasts after a flick
constexpr double MIN_THROW_SPEED = 100;  // pixels a second below which a release just stops
constexpr double SAMPLE_WINDOW = 0.1;    // seconds of moves a flick's speed is taken from
}  // namespace

// Moves the scroll position toward a target on the shared juggler; the list is held weakly.
class List::ScrollMotion : public anim::Animatable {
public:
    // Takes the list's current position as its starting point, so any earlier motion has to be
    // stopped before this one is made.
    ScrollMotion(const std::shared_ptr<DisplayObject>& list, double toH, double toV, double duration)
        : _list(list), _toH(toH), _toV(toV), _duration(duration) {
        auto* l = static_cast<List*>(list.get());
        _fromH = l->_hPos, _fromV = l->_vPos;
        setOwner(static_cast<const runtime::HostObject*>(l));
    }
    void advanceTime(double seconds) override {
        if (_done) return;
        // The lock also keeps the list alive through setScroll, whose SCROLL handlers may drop
        // their own references to it.
        auto held = _list.lock();
        if (!held) {
            _done = true;
            return;
        }
        auto* list = static_cast<List*>(held.get());
        _time += seconds;
        // A duration of 0 finishes on the first step and so sets the target directly, without
        // dividing by zero.
        double ratio = _duration > 0 ? std::min(1.0, _time / _duration) : 1;
        double eased = anim::transition("easeOut")(ratio);
        list->setScroll(_fromH + (_toH - _fromH) * eased, _fromV + (_toV - _fromV) * eased);
        if (ratio >= 1) {
            _done = true;
            // A SCROLL handler may have started another motion during setScroll; the list's state
            // is then that motion's and must not be cleared here.
            if (list->_motion.get() == this) {
                list->_motion.reset();
                list->_scrolling = false;
            }
        }
    }
    bool isComplete() const override { return _done; }
    void cancel() { _done = true; }

private:
    std::weak_ptr<DisplayObject> _list;
    double _fromH = 0, _fromV = 0, _toH, _toV, _duration, _time = 0;
    bool _done = false;
};

// The theme comes last, when the layout and the content it may style or replace are in place.
List::List() : _layout(std::make_shared<VerticalLayout>()), _content(std::make_shared<display::Sprite>()) {
    addChild(_content);
    // Every touch inside the list passes through the content (hitTest sends touches on empty
    // space there too), so views may drop the list's own touch listeners and still scroll.
    _content->addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
    theme().styleList(*this);
}

// Renderers hold the list as a plain pointer and may be referenced from elsewhere, so it is
// cleared before the list goes.
List::~List() {
    if (_motion) _motion->cancel();
    for (auto& a : _active) a.renderer->setOwner(nullptr);
    for (auto& p : _pool)
        if (auto* r = dynamic_cast<ItemRenderer*>(p.get())) r->setOwner(nullptr);
}

void List::bind(runtime::Binding<List>& b) {
    b.inherit<Control>()
        .property("selectedIndex", &List::selectedIndex, &List::setSelectedIndex)
        .property("horizontalScrollPosition", &List::horizontalScrollPosition,
                  &List::setHorizontalScrollPosition)
        .property("verticalScrollPosition", &List::verticalScrollPosition, &List::setVerticalScrollPosition)
        .readonly("isScrolling", &List::isScrolling);
}

// Detaches from the old collection while _data still names it. Passing null only detaches, which
// dispose() uses because the listeners capture this directly.
void List::listenTo(const std::shared_ptr<ListCollection>& data) {
    if (_data)
        for (auto id : _dataListeners) _data->removeEventListener(id);
    _dataListeners.clear();
    _data = data;
    if (!_data) return;
    _dataListeners.push_back(_data->addEventListener(
        CollectionEvent::CHANGE, [this](runtime::Event&) { invalidate(Invalidation::DATA); }));
    // The event carries the row's index. Marking the row stale makes draw() hand its data over
    // again even if index and value compare equal.
    auto rowChanged = [this](runtime::Event& e) {
        int i = static_cast<int>(runtime::toInteger(e.data));
        if (i >= 0 && i < static_cast<int>(_stale.size())) _stale[i] = 1, _measured[i] = {};
        invalidate(Invalidation::DATA);
    };
    _dataListeners.push_back(_data->addEventListener(CollectionEvent::UPDATE_ITEM, rowChanged));
    _dataListeners.push_back(_data->addEventListener(CollectionEvent::REPLACE_ITEM, rowChanged));
    _dataListeners.push_back(_data->addEventListener(CollectionEvent::UPDATE_ALL, [this](runtime::Event&) {
        _forceAll = true;
        invalidate(Invalidation::DATA);
    }));
}

void List::setDataProvider(std::shared_ptr<ListCollection> data) {
    if (data == _data) return;
    listenTo(data);
    _measured.clear();
    _forceAll = true;
    invalidate(Invalidation::DATA);
    // Comes last, so that a CHANGE handler already finds the new collection. The event is sent
    // only if a row was selected.
    setSelectedIndex(-1);
}

void List::forgetRenderers() {
    for (auto& a : _active) {
        a.renderer->setOwner(nullptr);
        a.display->dispose();
    }
    for (auto& p : _pool) {
        if (auto* r = dynamic_cast<ItemRenderer*>(p.get())) r->setOwner(nullptr);
        p->dispose();
    }
    _active.clear();
    _pool.clear();
    _measured.clear();
    _hasTypical = false;
}

// The old renderers must go first: makeRenderer prefers the pool and would go on handing out those
// of the former factory. The typical size is forgotten with them and measured again.
void List::setItemRendererFactory(RendererFactory factory) {
    forgetRenderers();
    _factory = std::move(factory);
    invalidate(Invalidation::DATA);
}

void List::setLayout(std::shared_ptr<Layout> layout) {
    _layout = layout ? std::move(layout) : std::make_shared<VerticalLayout>();
    invalidate(Invalidation::LAYOUT);
}

void List::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    if (skin == _background) return;
    if (_background && _background->parent() == this) removeChild(_background.get());
    _background = std::move(skin);
    // Touches pass through the background, so they still end at the content, where the scrolling
    // listener sits.
    if (_background) _background->setTouchable(false), addChildAt(_background, 0);
    invalidate(Invalidation::SKIN);
}

void List::setIsSelectable(bool on) {
    _selectable = on;
    if (!on) setSelectedIndex(-1);
}

// An index out of range clears the selection instead of moving to the nearest row: with 5 rows, 5
// becomes -1. The comparison follows this correction, so repeating a bad index sends no second
// CHANGE.
void List::setSelectedIndex(int index) {
    int length = _data ? _data->length() : 0;
    if (index < -1 || index >= length) index = -1;
    if (!_selectable) index = -1;
    if (index == _selectedIndex) return;
    _selectedIndex = index;
    // Renderers may report the change made here; the flag makes rendererChanged ignore it, so that
    // it isn't taken for the user's choice.
    _filling = true;
    for (auto& a : _active) a.renderer->setIsSelected(a.index == _selectedIndex);
    _filling = false;
    dispatchEventWith(ControlEvent::CHANGE);
}

runtime::Value List::selectedItem() const {
    return _data ? _data->getItemAt(_selectedIndex) : runtime::Value();
}

void List::setHorizontalScrollPolicy(std::string policy) {
    _hPolicy = std::move(policy);
    invalidate(Invalidation::SCROLL);
}

void List::setVerticalScrollPolicy(std::string policy) {
    _vPolicy = std::move(policy);
    invalidate(Invalidation::SCROLL);
}

void List::setHorizontalScrollPosition(double p) {
    // Brings _maxH up to date, so a position set right after new data is clamped to the new range.
    validate();
    setScroll(std::clamp(std::isnan(p) ? 0 : p, 0.0, _maxH), _vPos);
}

void List::setVerticalScrollPosition(double p) {
    validate();
    setScroll(_hPos, std::clamp(std::isnan(p) ? 0 : p, 0.0, _maxV));
}

void List::setScroll(double h, double v) {
    // NaN never equals itself, so it would slip past the comparison below and send SCROLL on each
    // call.
    if (std::isnan(h)) h = 0;
    if (std::isnan(v)) v = 0;
    // draw() calls this too; without the early return each draw would invalidate the list again.
    if (h == _hPos && v == _vPos) return;
    _hPos = h, _vPos = v;
    // The content moves against the scroll position: at 120 its top lies 120 pixels above the
    // list's.
    _content->setX(-_hPos);
    _content->setY(-_vPos);
    invalidate(Invalidation::SCROLL);
    dispatchEventWith(ControlEvent::SCROLL);
}

double List::maxHorizontalScrollPosition() {
    validate();
    return _maxH;
}

double List::maxVerticalScrollPosition() {
    validate();
    return _maxV;
}

// Uses the range from the last draw without validating; a caller that needs it fresh, such as
// scrollToDisplayIndex, validates first.
bool List::scrollsHorizontally() const {
    return _hPolicy != ScrollPolicy::OFF && _maxH > 0;
}

bool List::scrollsVertically() const {
    return _vPolicy != ScrollPolicy::OFF && _maxV > 0;
}

void List::stopScrolling() {
    // The juggler was given this motion as well, so letting go of it isn't enough: the cancel
    // makes any further step do nothing.
    if (_motion) _motion->cancel(), _motion.reset();
    _scrolling = false;
}

void List::scrollToPosition(double h, double v, double duration) {
    // Stopping comes before validate() because draw() leaves the position unclamped while a motion
    // runs, and the new motion starts from that position.
    stopScrolling();
    validate();
    h = std::clamp(h, 0.0, _maxH);
    v = std::clamp(v, 0.0, _maxV);
    if (duration <= 0) {
        setScroll(h, v);
        return;
    }
    _motion = std::make_shared<ScrollMotion>(self(), h, v, duration);
    _scrolling = true;
    anim::Juggler::shared().add(_motion);
}

void List::scrollToDisplayIndex(int index, double duration) {
    validate();
    if (index < 0 || index >= static_cast<int>(_positions.size())) return;
    const Point& at = _positions[index];
    Size size = _measured[index].width > 0 || _measured[index].height > 0 ? _measured[index] : _typical;
    // Aims to centre the row: a row at y 500, 40 high, in a list 200 high gives 500 + 20 - 100 =
    // 420. Rows near either end give values out of range, which scrollToPosition clamps.
    double h = at.x + size.width / 2 - actualWidth() / 2;
    double v = at.y + size.height / 2 - actualHeight() / 2;
    scrollToPosition(scrollsHorizontally() ? h : _hPos, scrollsVertically() ? v : _vPos, duration);
}

// Takes a pooled renderer before making one. Pooled ones are still hidden children of the content
// with their listener attached, so only a new one needs the setup below. Returns null when the
// pool is empty and there is no factory.
std::shared_ptr<DisplayObject> List::makeRenderer() {
    if (!_pool.empty()) {
        auto r = std::move(_pool.back());
        _pool.pop_back();
        r->setVisible(true);
        return r;
    }
    if (!_factory) return nullptr;
    auto r = _factory();
    auto* renderer = r ? dynamic_cast<ItemRenderer*>(r.get()) : nullptr;
    if (!renderer) throw std::logic_error("List: the item renderer factory made no ItemRenderer");
    ++_made;
    renderer->setOwner(this);
    // The list is held weakly so that a renderer doesn't keep it alive. The renderer's plain
    // pointer is enough, since the listener belongs to that very object.
    std::weak_ptr<DisplayObject> weak = self();
    r->addEventListener(RendererEvent::CHANGE, [weak, renderer](runtime::Event&) {
        if (auto l = weak.lock()) static_cast<List*>(l.get())->rendererChanged(*renderer);
    });
    _content->addChild(r);
    return r;
}

// Carries a selection made in a renderer over to the list. Deselecting counts only for the row now
// selected, so a late report from another row can't clear it.
void List::rendererChanged(ItemRenderer& r) {
    if (_filling) return;
    if (r.isSelected()) {
        if (!_selectable) {
            // Undoes the selection under the flag, as the change may be reported straight back to
            // this method.
            _filling = true;
            r.setIsSelected(false);
            _filling = false;
            return;
        }
        setSelectedIndex(r.index());
    } else if (r.index() == _selectedIndex) {
        setSelectedIndex(-1);
    }
}

// Hands over index and data only when they differ or force is set, which keeps a row that merely
// stays in view from being rebuilt on each scroll step. The selection is set every time.
void List::fill(Active& a, int index, bool force) {
    runtime::Value row = _data->getItemAt(index);
    ItemRenderer& r = *a.renderer;
    _filling = true;
    r.setOwner(this);
    if (force || r.index() != index || !r.data().strictEquals(row)) {
        r.setIndex(index);
        r.setData(row);
    }
    r.setIsSelected(index == _selectedIndex);
    _filling = false;
}

void List::draw(unsigned) {
    const int length = _data ? _data->length() : 0;
    // The data may have shrunk since the row was selected; this runs first so that the fill()
    // calls below compare with a valid index.
    if (_selectedIndex >= length) setSelectedIndex(-1);
    _measured.resize(length);
    _stale.resize(length, 0);

    // One renderer measures the rows no renderer has shown yet.
    if (!_hasTypical && length > 0 && _factory) {
        // Row 0 stands for all rows not yet measured. Its renderer then goes hidden to the pool,
        // where the loop over visible rows can take it up at once.
        auto r = makeRenderer();
        Active probe{0, r, dynamic_cast<ItemRenderer*>(r.get())};
        fill(probe, 0, true);
        auto b = r->bounds();
        _typical = {b.width, b.height};
        _hasTypical = true;
        r->setVisible(false);
        _pool.push_back(r);
    }
    std::vector<Size> sizes(length);
    // A size of 0 by 0 in _measured means not measured yet, so the typical size is used. Rows far
    // down thus have estimated positions until they are shown.
    for (int i = 0; i < length; ++i)
        sizes[i] = _measured[i].width > 0 || _measured[i].height > 0 ? _measured[i] : _typical;

    const double w = explicitWidth(), h = explicitHeight();
    _contentSize = _layout->arrange(sizes, {w, h}, _positions);
    const double viewW = isUnset(w) ? _contentSize.width : w;
    const double viewH = isUnset(h) ? _contentSize.height : h;
    // Content 1000 high in a view of 300 can scroll by 700. An unset height makes the view as high
    // as the content, which leaves 0.
    _maxH = _hPolicy == ScrollPolicy::OFF ? 0 : std::max(0.0, _contentSize.width - viewW);
    _maxV = _vPolicy == ScrollPolicy::OFF ? 0 : std::max(0.0, _contentSize.height - viewH);
    // Pulls the position back when the content has shrunk, and has to come before the view
    // rectangle that reads it. A drag or motion sets the position itself.
    if (!_dragging && !_motion) setScroll(std::clamp(_hPos, 0.0, _maxH), std::clamp(_vPos, 0.0, _maxV));

    // Rows that left the viewport give their renderers back; rows that came in take one.
    const display::Rectangle view{_hPos, _vPos, viewW, viewH};
    // The length check protects the arrays below: an active renderer may still carry the index of
    // a row that has been removed.
    auto visible = [&](int i) {
        if (i >= length) return false;
        display::Rectangle r{_positions[i].x, _positions[i].y, sizes[i].width, sizes[i].height};
        // An empty row still counts while its corner is inside.
        return r.width <= 0 || r.height <= 0 ? view.contains(r.x, r.y) : view.intersects(r);
    };
    std::vector<Active> kept;
    std::vector<char> shown(length, 0);
    // Releasing comes before taking, so a small scroll makes no new renderers: when rows 0 to 4
    // give way to 1 to 5, the renderer of row 0 goes to the pool and then shows row 5.
    for (auto& a : _active) {
        if (visible(a.index) && !shown[a.index]) {
            shown[a.index] = 1;
            kept.push_back(a);
        } else {
            a.display->setVisible(false);
            _pool.push_back(a.display);
        }
    }
    _active = std::move(kept);
    bool resized = false;
    for (auto& a : _active) {
        // A kept renderer gets its data again only if its row or the whole collection was reported
        // as updated.
        fill(a, a.index, _forceAll || _stale[a.index]);
        _stale[a.index] = 0;
    }
    if (_factory)
        for (int i = 0; i < length; ++i) {
            if (shown[i] || !visible(i)) continue;
            auto r = makeRenderer();
            Active a{i, r, dynamic_cast<ItemRenderer*>(r.get())};
            fill(a, i, true);
            _stale[i] = 0;
            _active.push_back(a);
        }
    _forceAll = false;
    // Measures only after all rows are filled, as the data may change a renderer's size.
    for (auto& a : _active) {
        auto b = a.display->bounds();
        Size measured{b.width, b.height};
        // Compared with the size arrange() worked with, so a row that matches the estimate costs
        // no further pass.
        if (!(measured == sizes[a.index])) {
            _measured[a.index] = measured;
            resized = true;
        }
        // Moves by the difference between the wanted corner and the actual bounds, which allows
        // for pivots: bounds starting at -5 with x at 0, wanted at 20, give x = 25.
        a.display->setX(a.display->x() + _positions[a.index].x - b.x);
        a.display->setY(a.display->y() + _positions[a.index].y - b.y);
    }
    if (_background) {
        _background->setX(0);
        _background->setY(0);
        _background->setWidth(viewW);
        _background->setHeight(viewH);
    }
    setClipRect(display::Rectangle{0, 0, viewW, viewH});
    setActualSize(viewW, viewH);
    // A renderer whose row made it another size moves the rows after it: once more.
    if (resized) invalidate(Invalidation::LAYOUT);
}

// Null for a row that is out of view, even if the index is valid. The renderer may show another
// row after the next scroll, so don't keep the pointer.
DisplayObject* List::rendererFor(int index) {
    validate();
    for (auto& a : _active)
        if (a.index == index) return a.display.get();
    return nullptr;
}

int List::numActiveRenderers() {
    validate();
    return static_cast<int>(_active.size());
}

// Validates first so that the touch meets the renderers of the present position, not those of the
// last draw.
DisplayObject* List::hitTest(Point local) {
    validate();
    if (!visible() || !touchable() || !insideBox(local)) return nullptr;
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    return hit ? hit : _content.get();
}

// Follows one touch from BEGAN to ENDED by its id; _touchId is -1 in between. A press becomes a
// drag only past the threshold, and until then the list neither scrolls nor claims the touch,
// which leaves taps to the renderers.
void List::onTouch(runtime::Event& ev) {
    auto& e = static_cast<display::TouchEvent&>(ev);
    const DisplayObject* area = _content.get();
    if (const auto* t = e.getTouch(area, TouchPhase::BEGAN)) {
        TouchClaims::began(t->id);
        // A touch stops the content where it is.
        if (_motion) stopScrolling();
        _touchId = t->id;
        _dragging = false;
        // Local coordinates keep the content under the finger when the list or a parent is scaled.
        _touchStart = globalToLocal({t->globalX, t->globalY});
        _startH = _hPos, _startV = _vPos;
        _samples.clear();
        _samples.push_back({t->timestamp, _hPos, _vPos});
        return;
    }
    if (_touchId < 0) return;
    const auto* t = e.getTouch(area, {}, _touchId);
    if (!t) return;
    Point at = globalToLocal({t->globalX, t->globalY});
    double dx = _touchStart.x - at.x, dy = _touchStart.y - at.y;
    if (t->phase == TouchPhase::MOVED) {
        if (!_dragging) {
            // Only an axis that can scroll may start a drag, so a sideways move over a vertical
            // list stays unclaimed.
            bool h = scrollsHorizontally() && std::abs(dx) >= DRAG_THRESHOLD;
            bool v = scrollsVertically() && std::abs(dy) >= DRAG_THRESHOLD;
            if (!h && !v) return;
            _dragging = _scrolling = true;
            TouchClaims::claim(t->id, this);
            // Start from here, so the content does not jump by the threshold.
            _touchStart = at;
            dx = dy = 0;
        }
        setScroll(scrollsHorizontally() ? std::clamp(_startH + dx, 0.0, _maxH) : _hPos,
                  scrollsVertically() ? std::clamp(_startV + dy, 0.0, _maxV) : _vPos);
        _samples.push_back({t->timestamp, _hPos, _vPos});
        // Bounds the history during a long drag; the oldest go first, as the flick's speed needs
        // only the latest.
        if (_samples.size() > 16) _samples.erase(_samples.begin());
    } else if (t->phase == TouchPhase::ENDED) {
        _touchId = -1;
        if (!_dragging) return;
        _dragging = false;
        TouchClaims::release(t->id, this);
        // The flick's speed over the last moves decides how far the content coasts.
        const Sample& last = _samples.back();
        const Sample* first = &last;
        // Walks back from the newest sample: with samples at 0.05, 0.12 and 0.20 seconds it stops
        // at 0.12, since 0.05 lies 0.15 back. BEGAN stored a sample, so the list is never empty
        // here.
        for (auto it = _samples.rbegin(); it != _samples.rend() && last.time - it->time <= SAMPLE_WINDOW;
             ++it)
            first = &*it;
        double dt = last.time - first->time;
        // A single sample in the window gives no time span and counts as no speed. Moving 60
        // pixels in 0.08 seconds is 750 a second, which coasts 750 * 0.5 / 2 = 187.5 pixels.
        double vh = dt > 0 ? (last.h - first->h) / dt : 0, vv = dt > 0 ? (last.v - first->v) / dt : 0;
        double toH = _hPos, toV = _vPos;
        if (std::hypot(vh, vv) >= MIN_THROW_SPEED) {
            // easeOut starts at twice its mean speed: coast half the flick's speed times the time.
            toH = std::clamp(_hPos + vh * THROW_TIME / 2, 0.0, _maxH);
            toV = std::clamp(_vPos + vv * THROW_TIME / 2, 0.0, _maxV);
        }
        // Even a release without speed ends the scrolling only on the next frame, so that
        // handlers of this very touch still see the list as scrolling.
        _motion =
            std::make_shared<ScrollMotion>(self(), toH, toV, toH == _hPos && toV == _vPos ? 0 : THROW_TIME);
        anim::Juggler::shared().add(_motion);
    }
}

// Ends everything that could still call into the list: the motion, the touch claim, the
// collection's listeners and the renderers' owner pointers, all before the base class disposes.
void List::dispose() {
    if (disposed()) return;
    if (_motion) _motion->cancel(), _motion.reset();
    if (_touchId >= 0) TouchClaims::release(_touchId, this);
    listenTo(nullptr);
    for (auto& a : _active) a.renderer->setOwner(nullptr);
    for (auto& p : _pool)
        if (auto* r = dynamic_cast<ItemRenderer*>(p.get())) r->setOwner(nullptr);
    Control::dispose();
    // Cleared last, because these entries hold the renderers that the plain pointers above refer
    // to.
    _active.clear();
    _pool.clear();
}

}  // namespace platform::ui
