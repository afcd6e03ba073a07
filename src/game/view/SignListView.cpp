/*
 * Builds the sign-in board from the sign_list table and passes taps on to the tiles. Each table
 * row becomes a list item drawn by a SignItem; choosing one stores that day's tap flag and
 * refreshes the tile. Words for the hint layer arrive as events on the board. That layer is shared
 * through the static toufuLayout, which lets the reward view show it after its own close, so it
 * must be built before the list and let go when the board closes.
 */
#include "game/view/SignListView.hpp"

#include <pugixml.hpp>

#include "game/data/Game.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/view/item/SignItem.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/ListCollection.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/log.hpp"

namespace game::view {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;
namespace keys = game::data::keys;
using qxgame::core::PoltCore;

namespace {
const char* const USER = "SignListView";

// A missing picture yields an image without size, never null, so the positions worked out from
// widths and heights below stay valid.
std::shared_ptr<display::Image> picture(const std::string& name) {
    auto t = habits::texture(name, USER);
    auto image = display::Image::create(t ? t : display::Texture::fromColor(1, 1, 0));
    if (!t) image->readjustSize(0, 0);
    return image;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would then be found at every
// place.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
}  // namespace

SignListView::SignListView() = default;

void SignListView::bind(runtime::Binding<SignListView>& b) {
    b.inherit<DisplayObjectContainer>();
    b.method("close", &SignListView::close);
}

// Turns the table's short marks into HTML for the hint field: in "Take ^5@ now" only the 5 becomes
// red and of size 24. Both characters are always replaced, so neither can appear in a hint as
// itself.
std::string SignListView::signWord(const std::string& text) {
    std::string s = text;
    replaceAll(s, "^", "<font color='#ff0000' size='24'>");
    replaceAll(s, "@", "</font>");
    return s;
}

// Each attribute becomes a string under its own name, so numbers such as _id must be converted by
// the reader. Without the table the result is empty and the board opens without tiles.
std::vector<Value> SignListView::rows() {
    std::vector<Value> out;
    auto doc = qxgame::core::DataCore::getXml("sign_list");
    if (!doc || !doc->document_element()) {
        qxgame::log("签到表格缺失", "sign_list");
        return out;
    }
    for (auto item : doc->document_element().children()) {
        // Nodes that are not elements are passed over before the count is tested, so they do not
        // use up a day.
        if (item.type() != pugi::node_element) continue;
        if (out.size() == DAYS) break;
        Value row = Value::object();
        for (auto a : item.attributes()) row.set(a.name(), Value(std::string(a.value())));
        out.push_back(std::move(row));
    }
    return out;
}

// Clears the tap and taken flags of the days 1 to DAYS and sets the last day back to 0. Removing
// the event that asked for the restart keeps the next opening from clearing the new round, and the
// end of the first round is recorded only once.
void SignListView::restart() {
    for (int n = 1; n <= DAYS; ++n) {
        keys::signTap(n).set(false);
        keys::signTaken(n).set(false);
    }
    item::SignItem::signLastDay(0);
    PoltCore::removeEvent("签到重启");
    if (!PoltCore::hasEvent("第一轮签到已结束")) PoltCore::addEvent("第一轮签到已结束");
}

void SignListView::onInit() {
    DisplayObjectContainer::onInit();
    double w = habits::stageWidth(this), h = habits::stageHeight(this);

    bg = picture("sign_frame2.png");
    bg->readjustSize(w, h);
    addChild(bg);

    board = picture("sign_bg.png");
    group = std::make_shared<ui::LayoutGroup>();
    group->setSize(board->width(), board->height());
    group->setX((w - board->width()) / 2);
    group->setY((h - board->height()) / 2);
    group->addChild(board);
    addChild(group);

    auto closeSkin = picture("sign_btn_close.png");
    closeBtn = ui::Button::create();
    closeBtn->setName("sign_close");
    closeBtn->setDefaultSkin(closeSkin);
    closeBtn->setSize(closeSkin->width(), closeSkin->height());
    // A quarter of the button stands out over the board's right and top edges. With a board 600
    // wide and a skin 40 wide, x is 570 and the button ends at 610.
    closeBtn->setX(board->width() - closeSkin->width() * 0.75);
    closeBtn->setY(-closeSkin->height() * 0.25);
    closeBtn->addEventListener("triggered", [this](runtime::Event&) { close(); });
    group->addChild(closeBtn);

    // Runs before the list gets its rows, so the tiles are made after the old flags are cleared.
    if (PoltCore::hasEvent("签到重启")) restart();

    // The hint layer exists before any tile has its row, as the first tile may ask for it.
    buildHint();
    addEventListener("showSignWord", [this](runtime::Event& e) {
        hint->setText(signWord(runtime::toString(e.data.get("getWord"))));
        toufuLayout->setVisible(true);
    });
    // Only prepares the words and hides the layer; ShowSIgnRewardView::closeWindow makes it
    // visible once the reward has been seen.
    addEventListener("showSignNextWord", [this](runtime::Event& e) {
        hint->setText(signWord(runtime::toString(e.data.get("gotWord"))));
        toufuLayout->setVisible(false);
    });

    list = ui::List::create();
    list->setName("sign_list");
    list->setSize(600, 400);
    list->setX(52.5);
    list->setY(100);
    auto flow = std::make_shared<ui::FlowLayout>();
    flow->setGap(15);
    list->setLayout(flow);
    list->setBackgroundSkin(nullptr);
    list->setItemRendererType<item::SignItem>();
    list->setDataProvider(ui::ListCollection::create(rows()));
    list->addEventListener(ui::ControlEvent::CHANGE, [this](runtime::Event&) { onChange(); });
    group->addChild(list);

    if (PoltCore::hasEvent("无网络") && data::Game::msgManage)
        data::Game::msgManage->pushMsg("为不错过签到奖励，请保持网络通畅。");

    // Added last so that the layer covers the board and its close button while it is visible.
    addChild(toufuLayout);
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void SignListView::buildHint() {
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    auto layer = std::make_shared<display::Sprite>();
    layer->setName("sign_hint");
    auto shade = display::Quad::create(w, h, 0x000000);
    shade->setAlpha(0.65);
    layer->addChild(shade);
    auto tofu = picture("sign_doufu.png");
    tofu->setX((w - tofu->width()) / 2);
    tofu->setY(h / 2);
    layer->addChild(tofu);
    display::TextFormat f;
    f.font = habits::FONT;
    f.size = 16;
    f.color = 0xFFFFFF;
    f.horizontalAlign = "left";
    hint = display::TextField::create(360, 38, "", f);
    hint->setIsHtmlText(true);
    hint->setX(tofu->x() + 10);
    // Leaves 10 below the text, which is 38 high: for a picture at y 320 and 100 high, the text
    // starts at 372 and ends at 410, with the picture's edge at 420.
    hint->setY(tofu->y() + tofu->height() - 10 - 38);
    layer->addChild(hint);
    // onTouch compares the target with the layer itself, not with the shade, picture or text
    // inside it.
    habits::asButton(layer.get());
    layer->setVisible(false);
    // Replaces the layer of an earlier board, if one is still held, so the static pointer belongs
    // to the board built last.
    toufuLayout = layer;
}

// The flag is stored before the tile is refreshed, so the tile can already read it. A day outside
// 1 to DAYS stores nothing. Clearing the selection lets the same tile be chosen again, and the
// test for a negative index ends the call should that raise another change.
void SignListView::onChange() {
    int index = list->selectedIndex();
    if (index < 0) return;
    int day = runtime::toInt32(list->selectedItem().get("_id"));
    if (day >= 1 && day <= DAYS) keys::signTap(day).set(true);
    list->dataProvider()->updateItemAt(index);
    list->setSelectedIndex(-1);
}

void SignListView::onTouch(runtime::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* touch = te ? te->getTouch(this, display::TouchPhase::ENDED) : nullptr;
    if (!touch) return;
    auto* target = touch->target();
    // A touch on the visible hint hides only the hint; the board stays open until its background
    // is touched.
    if (toufuLayout && target == toufuLayout.get()) {
        toufuLayout->setVisible(false);
    } else if (target == bg.get()) {
        close();
    }
}

// The local pointer keeps the board alive after removeView, as its members are still used. Should
// the board be disposed as well, forgetHint runs twice, and the second time finds nothing to do.
void SignListView::close() {
    auto keep = shared_from_this();
    qxgame::core::SceneCore::removeView(std::static_pointer_cast<display::DisplayObject>(keep));
    forgetHint();
    PoltCore::addEvent("已退出签到");
}

// A closed board's words are never shown again; nothing keeps them alive past it.
void SignListView::forgetHint() {
    // The parent test protects a newer board: if its layer has already taken the static pointer,
    // closing the old board leaves it alone.
    if (toufuLayout && toufuLayout->parent() == this) toufuLayout = nullptr;
}

void SignListView::dispose() {
    if (disposed()) return;
    // Comes before the base class disposes the children, because the parent test needs the layer
    // still attached to this board.
    forgetHint();
    DisplayObjectContainer::dispose();
}

}  // namespace game::view
