/*
 * Lets the player pick a count by tapping minus and plus, then hands the prop's id and that count
 * to the caller's function. The constructor builds the layout and its styles, and onInit fills in
 * the picture, the name and the starting count once the view is on stage. The number label is the
 * sole store of the current count: one selectNum reads it back, the other clamps and writes it.
 * Every tap passes through onTouch, and confirming or tapping the backdrop ends in closeWindow.
 */
#include "game/view/PropNumSelect.hpp"

#include <algorithm>
#include <pugixml.hpp>
#include <utility>

#include "game/view/BagArt.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;

// A count of 0 or less becomes 1, which keeps the range 1 to _propNum valid for the clamp in
// selectNum.
PropNumSelect::PropNumSelect(std::string propId, int32_t propNum, Confirm fn, std::string btnTxt)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()),
      _propId(std::move(propId)),
      _propNum(std::max(1, propNum)),
      _fn(std::move(fn)),
      _btnTxt(std::move(btnTxt)) {
    buildLayout("propNumSelect", {"_bgColor", "_content", "_title", "_img", "_name", "_btn", "_btnLabel",
                                  "_num", "_diminishBtn", "_addBtn"});
    if (!built()) return;
    habits::asButton(_btn.get());
    for (auto* l : {_title.get(), _name.get(), _btnLabel.get(), _num.get()}) {
        habits::labelStyle(l, 20, 0xFFFFFF);
        auto f = l->textFormat();
        f.horizontalAlign = "center";
        l->setTextFormat(f);
    }
    // These two override the white set in the loop above but keep its centring, provided
    // labelStyle leaves the alignment alone.
    habits::labelStyle(_name.get(), 20, 0x5A3A1A);
    habits::labelStyle(_num.get(), 24, 0x5A3A1A);
    _btnLabel->setText(_btnTxt);
    // Pivoted at their centres, so that the press feedback shrinks them in place.
    for (auto* d : {static_cast<display::DisplayObject*>(_btn.get()),
                    static_cast<display::DisplayObject*>(_diminishBtn.get()),
                    static_cast<display::DisplayObject*>(_addBtn.get())}) {
        // The size is read before the pivot moves. A button at x 100 and 60 wide gets pivot 30 and
        // x 130, so its left edge still shows at 100.
        double w = d->width(), h = d->height();
        d->setPivotX(w / 2);
        d->setPivotY(h / 2);
        d->setX(d->x() + w / 2);
        d->setY(d->y() + h / 2);
    }
}

void PropNumSelect::bind(runtime::Binding<PropNumSelect>& b) {
    b.inherit<LayoutDisplayObject>();
    using V = PropNumSelect;
    b.property("_bgColor", &V::_bgColor).property("_content", &V::_content).property("_title", &V::_title);
    b.property("_img", &V::_img).property("_name", &V::_name).property("_btn", &V::_btn);
    b.property("_btnLabel", &V::_btnLabel).property("_num", &V::_num);
    b.property("_diminishBtn", &V::_diminishBtn).property("_addBtn", &V::_addBtn);
    b.method("closeWindow", &V::closeWindow);
}

void PropNumSelect::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    habits::fitToStage(_bgColor.get(), _content.get());
    if (auto row = bag::propRow(_propId)) {
        // The centre is taken from the layout's own picture before the swap, so a prop picture of
        // another size stays in the same spot.
        double cx = _img->x() + _img->width() / 2, cy = _img->y() + _img->height() / 2;
        // A prop without its picture shows the stand-in.
        bag::show(*_img, bag::propIconOrQuestion(_propId));
        bag::centreOn(*_img, cx, cy);
        _name->setText(row.attribute("name").value());
    }
    selectNum(_propNum);
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

int32_t PropNumSelect::selectNum() const {
    return runtime::toInt32(runtime::Value(_num ? _num->text() : "1"));
}

void PropNumSelect::selectNum(int32_t n) {
    // With a stack of 5, asking for 6 shows 5 and asking for 0 shows 1, so the buttons can step
    // past either end without a check of their own.
    if (_num) _num->setText(std::to_string(std::clamp(n, 1, _propNum)));
}

void PropNumSelect::closeWindow() {
    auto self = std::static_pointer_cast<display::DisplayObject>(shared_from_this());
    // A view that has already been taken off its parent is left alone, so a second call does
    // nothing.
    if (parent()) qxgame::core::SceneCore::removeView(self, qxgame::ui::Fade::cls(), false);
}

void PropNumSelect::onTouch(runtime::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* t = te ? te->getTouch(this) : nullptr;
    if (!t) return;
    auto* target = t->target();
    if (t->phase == display::TouchPhase::BEGAN) {
        // The confirm function and closeWindow may let go of the last outside reference, so the
        // view is held until this handler ends.
        auto keep = shared_from_this();
        if (target == _diminishBtn.get() || target == _addBtn.get() || target == _btn.get()) {
            _pressed = target;
            habits::pressDown(*target, false);
        }
        if (target == _diminishBtn.get()) {
            selectNum(selectNum() - 1);
        } else if (target == _addBtn.get()) {
            selectNum(selectNum() + 1);
        } else if (target == _btn.get()) {
            // The caller gets the count before the view closes; an empty function just closes it.
            if (_fn) _fn(_propId, selectNum());
            closeWindow();
        } else if (target == _bgColor.get()) {
            closeWindow();
        }
    } else if (t->phase == display::TouchPhase::ENDED) {
        // The pressed button is remembered, so it springs back even when the finger lifts over
        // something else, and clearing it stops a second release.
        if (auto* p = std::exchange(_pressed, nullptr)) habits::pressUp(*p);
    }
}

}  // namespace game::view
