/*
 * Leads the player through a list of steps, each drawn as a dialogue or as a hole in a grey mask
 * with optional text and finger. onInit() loads the list for the tag, and show() draws the step at
 * showIndex and moves the index on. onTouch() decides whether a tap counts; tap() then runs the
 * stored action and calls show() again. When no step is left, the tag is saved and close() follows
 * after delayTime. showGuide() is the usual way in: it checks the saved marks, pushes the view and
 * shows the first step.
 */
#include "game/view/NoviceBootView.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/data/GameHooks.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/view/MsgDialog.hpp"
#include "game/view/NoviceSteps.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/style/Filters.hpp"
#include "qxgame/log.hpp"

namespace game::view {

using namespace platform;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using runtime::Value;

namespace {

// Without a current stage a width of 800 is assumed.
double stageWidth() {
    auto* stage = display::Stage::current();
    return stage ? stage->stageWidth() : 800;
}

// A picture of the preloaded "com" atlas; null, with a log line, when it is missing.
std::shared_ptr<display::Texture> comPicture(const std::string& name) {
    auto atlas = DataCore::getTextureAtlas("com");
    auto texture = atlas ? atlas->getTexture(name) : nullptr;
    if (!texture) qxgame::log("引导图片缺失", "com", name);
    return texture;
}

// The hole's picture: a picture of its own, else a sub-texture of any loaded atlas.
std::shared_ptr<display::Texture> holePicture(const NoviceStep& step) {
    // A texture carried by the step itself wins over one looked up by name.
    if (step.imgTexture) return step.imgTexture;
    auto texture = DataCore::getTexture(step.img);
    if (!texture)
        if (auto store = DataCore::otherStore()) texture = store->getTexture(step.img);
    if (!texture) qxgame::log("引导图片缺失", step.img);
    return texture;
}

}  // namespace

NoviceBootView::NoviceBootView(std::string tag) : noviceTag(std::move(tag)) {}

void NoviceBootView::bind(runtime::Binding<NoviceBootView>& b) {
    b.inherit<qxgame::display::DisplayObjectContainer>();
    b.property("noviceTag", &NoviceBootView::noviceTag);
    b.property("showIndex", &NoviceBootView::showIndex);
    b.property("isTouch", &NoviceBootView::isTouch);
    b.property("delayTime", &NoviceBootView::delayTime);
    b.property("isDialogMode", &NoviceBootView::isDialogMode);
    b.method("canDisplay", &NoviceBootView::canDisplay);
    b.method("isMarkTag", &NoviceBootView::isMarkTag);
    b.method("show", &NoviceBootView::show);
    b.method("markTag", &NoviceBootView::markTag);
    b.method("close", &NoviceBootView::close);
}

// A saved value that is not an array, as when nothing has been stored, counts as no marks at all;
// entries that are not strings are skipped.
bool NoviceBootView::isMarked(const std::string& tag) {
    Value marks = data::keys::noviceMarkTag.get();
    if (!marks.isArray()) return false;
    for (auto& v : *marks.asArray())
        if (v.isString() && runtime::toString(v) == tag) return true;
    return false;
}

void NoviceBootView::setNoviceList(const std::string& tag) {
    // A tag without built-in steps leaves the list as it is; if that is empty, show() returns
    // false.
    if (auto steps = novice::builtIn(tag, stageWidth())) noviceList = std::move(*steps);
}

void NoviceBootView::onInit() {
    DisplayObjectContainer::onInit();
    setNoviceList(noviceTag);
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) {
        if (auto* te = dynamic_cast<display::TouchEvent*>(&e)) onTouch(*te);
    });
    auto w = GameCore::currentWorld();
    if (w && w->role()) w->role()->move("");
}

bool NoviceBootView::show() {
    // False tells the caller that the steps are used up; tap() then ends the guide.
    if (showIndex >= static_cast<int>(noviceList.size())) return false;
    // Taps are ignored until the delayed call below opens them again, so a quick double tap cannot
    // skip the new step.
    isTouch = false;
    // The mask is made on the first step and kept for the later ones. Its presence also tells
    // close() that autoOn(false) was called and has to be undone.
    if (!maskBox) {
        if (auto w = GameCore::currentWorld()) w->autoOn(false);
        maskBox = std::make_shared<display::Sprite>();
        // The filter works on the whole sprite, which is why the hole's shape is later added to
        // maskBox and not to the view.
        maskBox->setFilter(std::make_shared<qxgame::filters::EraseFilter>());
        auto bg = display::Quad::create(stageWidth(), STAGE_HEIGHT, 0xDDDDDD);
        bg->setAlpha(0.4);
        bg->setName("bg");
        maskBox->addChild(bg);
        // At the bottom, so texts, finger and dialogue lie above the mask.
        addChildAt(maskBox, 0);
    }
    NoviceStep step = noviceList[showIndex];
    showNoviceBoot(step);
    // From here on the index names the next step, not the one on screen.
    ++showIndex;
    anim::Juggler::shared().delayedCall([this] { isTouch = true; }, delayTime,
                                        static_cast<const runtime::HostObject*>(this));
    return true;
}

// Allows 20 for each character up to 12 in a line, plus 10. Together with frameHeight(), 5
// characters give 110 by 52, and 30 characters give 250 by 96 in three lines.
double NoviceBootView::frameWidth(size_t n) {
    return static_cast<double>(std::min<size_t>(12, n)) * 20 + 10;
}

double NoviceBootView::frameHeight(size_t n) {
    return 30 + 22 * std::ceil(static_cast<double>(n) / 12);
}

// Takes the parts of the last step off the mask and the view alike; the list is what keeps track
// of both.
void NoviceBootView::clearShowNoviceList() {
    for (auto& d : showNoviceList) d->removeFromParent(true);
    showNoviceList.clear();
}

void NoviceBootView::showNoviceBoot(const NoviceStep& step) {
    clearShowNoviceList();
    _hasHole = false;
    // Stored for tap(), which clears each one as it takes it; a step without an action does not
    // overwrite what is there.
    if (step.fn) fn = step.fn;
    if (step.preFn) preFn = step.preFn;
    if (step.dialogMode) {
        isDialogMode = true;
        auto dialog = std::make_shared<MsgDialog>(step.npc, step.text.value_or(""));
        dialog->setY(STAGE_HEIGHT - 230);
        addChild(dialog);
        showNoviceList.push_back(dialog);
        return;
    }
    isDialogMode = false;

    std::shared_ptr<display::DisplayObject> shape;
    // A picture goes before a plain rectangle; a step with neither has no hole.
    if (!step.img.empty() || step.imgTexture) {
        // A missing picture leaves the step without a hole, so any tap still moves the guide on.
        if (auto texture = holePicture(step)) shape = display::Image::create(texture);
    } else if (step.width) {
        shape = display::Quad::create(*step.width, step.height, 0xFFFFFF);
    }
    double holeHeight = 0;
    if (shape) {
        // Scaled before it is placed, because the centring and holeHeight use the scaled size.
        shape->setScale(step.scale);
        shape->setX(step.x - shape->width() / 2);
        shape->setY(step.y - shape->height() / 2);
        // onTouch() recognises the hole by this name.
        shape->setName("_shape");
        holeHeight = shape->height();
        _hasHole = true;
        maskBox->addChild(shape);
        showNoviceList.push_back(shape);
    }

    if (step.text) {
        size_t n = runtime::utf8Length(*step.text);
        double fw = frameWidth(n), fh = frameHeight(n);
        // Puts the frame's lower edge on the hole's upper edge. With step.y 300, a hole 80 high, a
        // frame 52 high and no offset, fy is 300 - 26 - 40 = 234, so the frame ends at 260, where
        // the hole begins.
        double fx = step.x + step.offsetX, fy = step.y - fh / 2 - holeHeight / 2 + step.offsetY;
        if (auto texture = comPicture("guide_frame")) {
            auto frame = display::Image::create(texture);
            frame->setScale9Grid(display::Rectangle{65, 15, 87, 20});
            frame->readjustSize(fw, fh);
            frame->setPivotX(fw / 2);
            frame->setPivotY(fh / 2);
            frame->setX(fx);
            frame->setY(fy);
            // Lets a tap on the frame reach what lies beneath it.
            frame->setTouchable(false);
            addChild(frame);
            showNoviceList.push_back(frame);
        }
        display::TextFormat format;
        format.font = "黑体";
        format.size = step.fontSize;
        format.color = 0x8029C1;
        auto label = display::TextField::create(fw - 10, fh - 10, *step.text, format);
        label->setPivotX((fw - 10) / 2);
        label->setPivotY((fh - 10) / 2);
        label->setX(fx);
        label->setY(fy);
        label->setName("text");
        // Added after the frame, so the text is drawn over it.
        addChild(label);
        showNoviceList.push_back(label);
    }

    if (step.isShowHand)
        if (auto texture = comPicture("guide_finger")) {
            auto finger = display::Image::create(texture);
            finger->setX(step.x + step.handOffsetX);
            finger->setY(step.y + step.handOffsetY);
            if (step.handRotation && *step.handRotation != 0)
                finger->setRotation(*step.handRotation * std::numbers::pi / 180);
            // The finger may cover the hole; a tap on it has to reach the shape beneath.
            finger->setTouchable(false);
            finger->setName("finger");
            addChild(finger);
            showNoviceList.push_back(finger);
        }
}

void NoviceBootView::onTouch(display::TouchEvent& e) {
    const display::Touch* touch = e.getTouch(this, display::TouchPhase::BEGAN);
    // Taps are dropped while the delay of show() runs, after the last step, and before the first
    // step has been shown.
    if (!touch || !isTouch || _closing || showIndex == 0) return;
    auto* target = touch->target();
    std::string name = target ? target->name() : "";
    // A dialogue takes taps on its box, a step with a hole takes taps on the hole, and a step
    // without one takes a tap anywhere on the guide.
    bool accepted = isDialogMode ? name == "_frame" : !_hasHole || name == "_shape";
    if (accepted) tap();
}

void NoviceBootView::tap() {
    // An action may take the guide off the stage (a view replacing the scene); it stays whole
    // until the tap is done.
    auto keep = shared_from_this();
    data::hooks().playEffect("event_click");
    // The member is emptied before the call, so the action runs once and show() can store the next
    // step's action afterwards.
    if (auto f = std::exchange(fn, nullptr)) f();
    // The action may have disposed of the guide, and then no further step may be drawn.
    if (disposed()) return;
    if (!show()) {
        // Saved at once, so the guide counts as done even if it goes away before the delayed
        // close().
        markTag();
        _closing = true;
        anim::Juggler::shared().delayedCall([this] { close(); }, delayTime,
                                            static_cast<const runtime::HostObject*>(this));
    }
    // Taken after show(), so a preFn brought by the step just shown runs with that step on screen,
    // while its fn waits for the next tap.
    if (auto p = std::exchange(preFn, nullptr)) p();
}

// An empty tag is not saved, and a tag already saved is not added twice. A stored value that is
// not an array is replaced by a new list.
void NoviceBootView::markTag() {
    if (noviceTag.empty() || isMarked(noviceTag)) return;
    Value marks = data::keys::noviceMarkTag.get();
    std::vector<Value> list = marks.isArray() ? *marks.asArray() : std::vector<Value>{};
    list.emplace_back(noviceTag);
    data::keys::noviceMarkTag.set(Value::array(std::move(list)));
}

void NoviceBootView::close() {
    // The delayed call from tap() may arrive after the guide has been disposed of by other means.
    if (disposed()) return;
    if (maskBox) {
        // Undoes the autoOn(false) of show(); a guide that was not shown has no mask and leaves
        // the world's setting alone.
        if (auto w = GameCore::currentWorld()) w->autoOn(true);
        maskBox->setFilter(nullptr);
    }
    auto self = std::static_pointer_cast<display::DisplayObject>(shared_from_this());
    // With a parent the scene core does the removal; without one the guide has to dispose of
    // itself.
    if (parent())
        qxgame::core::SceneCore::removeView(self, nullptr, true);
    else
        dispose();
}

void NoviceBootView::dispose() {
    if (disposed()) return;
    // Actions may hold references to other objects, so they are released along with the parts.
    fn = nullptr;
    preFn = nullptr;
    showNoviceList.clear();
    maskBox = nullptr;
    DisplayObjectContainer::dispose();
}

// A tag for which showsAlways() holds ignores its own mark, but any tag it requires must still be
// marked.
bool NoviceBootView::guideCanDisplay(const std::string& tag) {
    if (!novice::showsAlways(tag) && isMarked(tag)) return false;
    auto required = novice::requiredTag(tag);
    return required.empty() || isMarked(required);
}

std::shared_ptr<NoviceBootView> NoviceBootView::showGuide(const std::string& tag) {
    if (!qxgame::core::SceneCore::_main || !guideCanDisplay(tag)) return nullptr;
    auto guide = std::make_shared<NoviceBootView>(tag);
    // Pushed before show(), which needs the list that onInit() loads.
    qxgame::core::SceneCore::pushView(guide, false, nullptr);
    guide->show();
    return guide;
}

// Connects the data layer's hooks to the guide; noviceShow drops the returned pointer, so its
// callers do not learn whether a guide appeared.
void fillNoviceHooks() {
    auto& h = data::hooks();
    h.noviceCanDisplay = [](const std::string& tag) { return NoviceBootView::guideCanDisplay(tag); };
    h.noviceShow = [](const std::string& tag) { NoviceBootView::showGuide(tag); };
}

}  // namespace game::view
