/*
 * Runs a stack of store frames kept in one shared list: the constructor adds a frame, and dispose
 * or the destructor takes it out. Within a frame the pages pile up in con and are switched by
 * visibility, so a hidden page stays a child until the frame is disposed. Back works through
 * topView, then initDisplay, then close. The world is paused when a frame is made and resumed only
 * by the dispose that empties the list.
 */
#include "game/view/AllStoreView.hpp"

#include <algorithm>
#include <exception>

#include "game/data/GameHooks.hpp"
#include "game/view/DiamondStore.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/log.hpp"

namespace game::view {

using namespace platform;

namespace {
constexpr double kHudFade = 0.5;

// The frames still open, oldest first; the last is allStore.
std::vector<AllStoreView*>& openFrames() {
    static std::vector<AllStoreView*> frames;
    return frames;
}

void fadeHud(double alpha) {
    auto w = qxgame::core::GameCore::currentWorld();
    auto hud = w ? w->state() : nullptr;
    if (!hud) return;
    auto& j = anim::Juggler::shared();
    // Tweens still running on the HUD go first, so a fade out can't fight the fade back in when a
    // store is closed within the half second.
    j.removeTweens(hud.get());
    j.tween(hud, kHudFade)->fadeTo(alpha);
}
}  // namespace

AllStoreView::AllStoreView(DisplayPtr first) : initDisplay(std::move(first)) {
    openFrames().push_back(this);
    head = std::make_shared<GoldDiamondHead>();
    head->onGoldFunc = [this] { onGoldBuy(); };
    head->onDiamondFunc = [this] { onDiamondBuy(); };
    head->onBackFunc = [this] { onBackFunc(); };
    con = std::make_shared<display::Sprite>();
    con->setName("con");
    addChild(con);
    addChild(head);
    if (auto w = qxgame::core::GameCore::currentWorld()) {
        fadeHud(0);
        w->pause();
    }
}

AllStoreView::~AllStoreView() {
    // Covers a frame destroyed without dispose, which would leave a dangling pointer in the list;
    // after dispose there is nothing left to erase.
    std::erase(openFrames(), this);
}

std::shared_ptr<AllStoreView> AllStoreView::allStore() {
    auto& frames = openFrames();
    if (frames.empty()) return nullptr;
    // Null while the newest is still being made (it has no owner yet).
    return std::static_pointer_cast<AllStoreView>(frames.back()->weak_from_this().lock());
}

void AllStoreView::bind(runtime::Binding<AllStoreView>& b) {
    b.inherit<DisplayObjectContainer>();
    b.property("head", &AllStoreView::head).property("initDisplay", &AllStoreView::initDisplay);
    b.property("topView", &AllStoreView::topView);
    b.method("onBackFunc", &AllStoreView::onBackFunc);
    b.method("onGoldBuy", &AllStoreView::onGoldBuy).method("onDiamondBuy", &AllStoreView::onDiamondBuy);
    b.method("changeStore", &AllStoreView::changeStore);
}

void AllStoreView::onInit() {
    DisplayObjectContainer::onInit();
    if (initDisplay) pushView(initDisplay);
}

void AllStoreView::pushView(const DisplayPtr& view, bool hide) {
    if (!view || disposed()) return;
    if (hide)
        for (auto& page : displays) page->setVisible(false);
    // Back pushes initDisplay again, for example, so a known page must not be listed twice.
    if (std::find(displays.begin(), displays.end(), view) == displays.end()) displays.push_back(view);
    view->setVisible(true);
    con->addChild(view);  // on top, also when it is there already
    if (!hide) topView = view;
}

bool AllStoreView::showView(const std::function<bool(const display::DisplayObject&)>& isA, bool hide) {
    bool found = false;
    // A copy: a page shown here may push another as it appears.
    auto pages = displays;
    for (auto& page : pages) {
        if (isA(*page)) {
            found = true;
            page->setVisible(true);
            con->addChild(page);
            if (!hide) topView = page;
        } else if (hide) {
            page->setVisible(false);
        }
    }
    return found;
}

std::shared_ptr<DiamondStore> AllStoreView::firstStore() const {
    for (auto& page : displays)
        if (auto s = std::dynamic_pointer_cast<DiamondStore>(page)) return s;
    return nullptr;
}

void AllStoreView::changeStore(int index) {
    auto page = firstStore();
    if (!page || page->selectIndex == index) return;
    try {
        page->changeSelectContent(index);
    } catch (const std::exception& e) {
        qxgame::log("商城切换失败", index, e.what());
    }
}

void AllStoreView::onStoreBuy(int index) {
    // showView brings an existing store page to the front first, so only its tab is left to
    // change; a new page is given the tab when it is made.
    if (!showView<DiamondStore>())
        pushView(std::make_shared<DiamondStore>(runtime::Value::null(), index));
    else
        changeStore(index);
}

void AllStoreView::onGoldBuy() {
    onStoreBuy(1);
}

void AllStoreView::onDiamondBuy() {
    onStoreBuy(0);
}

void AllStoreView::onBackFunc() {
    // The overlay is only hidden and stays in displays. Clearing topView makes the next Back move
    // on to the cases below instead of hiding the same page again.
    if (topView && topView != initDisplay) {
        topView->setVisible(false);
        topView = nullptr;
    } else if (initDisplay && !initDisplay->visible()) {
        pushView(initDisplay);
    } else {
        auto self = shared_from_this();  // the close below may drop the last owner
        // The copy keeps the function alive while it runs, even if it closes the frame itself,
        // since dispose sets onCloseWindow to null.
        if (auto fn = onCloseWindow) fn();
        close();
    }
}

void AllStoreView::close() {
    auto self = std::static_pointer_cast<display::DisplayObject>(shared_from_this());
    if (parent()) qxgame::core::SceneCore::removeView(self, nullptr, true);
    if (!disposed()) dispose();
}

void AllStoreView::dispose() {
    if (disposed()) return;
    auto& frames = openFrames();
    // The frame leaves the list before its pages are disposed, so allStore no longer finds it
    // meanwhile, and the empty test below speaks only of the other frames.
    std::erase(frames, this);
    onCloseWindow = nullptr;
    topView = nullptr;
    DisplayObjectContainer::dispose();  // the header and every page, shown or hidden
    displays.clear();
    initDisplay = nullptr;
    if (!frames.empty()) {
        // The frame below is the open one again and shows what happened up here.
        frames.back()->head->updateCurrency();
        return;
    }
    if (auto w = qxgame::core::GameCore::currentWorld()) {
        fadeHud(1);
        w->resume();
        w->setVisible(true);
    }
}

void fillStoreHooks() {
    auto& h = data::hooks();
    h.updateStoreCurrency = [] {
        if (auto s = AllStoreView::allStore()) s->head->updateCurrency();
    };
    h.closeStore = [] {
        if (auto s = AllStoreView::allStore()) s->close();
    };
}

}  // namespace game::view
