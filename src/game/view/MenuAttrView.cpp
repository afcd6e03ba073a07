/*
 * Shows the recipe bonuses as a grid of cells around a panel for the selected one. onInit takes
 * the padded entries from getMenuData and builds cells whose index is shared by data, list and the
 * cell's name. onTouch reads that index back from the name of the touched cell and passes it to
 * changeShowData, which moves the highlight and refills the two labels. Nothing is selected at
 * first, so the panel starts with placeholders.
 */
#include "game/view/MenuAttrView.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "game/data/Game.hpp"
#include "game/data/GameMenuData.hpp"
#include "game/view/BagArt.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/style/Styles.hpp"
#include "qxgame/log.hpp"

namespace game::view {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
const auto& text = habits::fieldText;

std::shared_ptr<display::TextField> field(double w, double h, bool html) {
    display::TextFormat f;
    f.font = habits::FONT;
    f.size = 18;
    f.color = 0xFFFFFF;
    auto t = display::TextField::create(w, h, "？？？", f);
    t->setIsHtmlText(html);
    t->setTouchable(false);
    return t;
}
}  // namespace

MenuAttrView::MenuAttrView() : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()) {}

void MenuAttrView::bind(runtime::Binding<MenuAttrView>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("curShowIndex", &MenuAttrView::curShowIndex);
    b.method("changeShowData", &MenuAttrView::changeShowData);
    b.method("closeWindow", &MenuAttrView::closeWindow);
}

// The gaps make room for the panel in the middle of a grid six wide. With 20 entries the first
// pair takes places 8 and 9, the length becomes 22, and the second pair takes 14 and 15. Those are
// the two middle columns of the two middle rows of a 24-place grid. Without menu data four empty
// places remain.
std::vector<Value> MenuAttrView::getMenuData() const {
    std::vector<Value> out;
    if (auto* menus = dynamic_cast<data::GameMenuData*>(data::Game::menuData.get()))
        out = menus->getMenuAttrList();
    auto insertTwo = [&out](long at) {
        at = std::clamp(at, 0L, static_cast<long>(out.size()));
        out.insert(out.begin() + at, 2, Value::null());
    };
    insertTwo(8);
    insertTwo(static_cast<long>(out.size()) - 8);
    return out;
}

// Only the part between the first and the second plus is coloured: "HP+5" becomes "HP " and a pink
// "+5", and in "HP+5+3" the text ends after the 5. Without a plus the text comes back unchanged.
std::string MenuAttrView::bonusText(const std::string& info) {
    size_t plus = info.find('+');
    if (plus == std::string::npos) return info;
    size_t end = info.find('+', plus + 1);
    std::string rest = info.substr(plus + 1, end == std::string::npos ? std::string::npos : end - plus - 1);
    return info.substr(0, plus) + " <font color='#fc6988'>+" + rest + "</font>";
}

void MenuAttrView::onInit() {
    LayoutDisplayObject::onInit();
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    addChild(display::Quad::create(w, h, BACKDROP));
    auto back = display::Image::create(display::Texture::fromColor(1, 1, 0));
    bag::show(*back, bag::picture("com", "com_btn_back", "MenuAttrView"));
    back->setName("closeBtn");
    // The pivot sits in the middle so that scaling the button works from its centre; the position
    // adds the same halves back, which keeps the top left corner at (0, 17).
    back->setPivotX(back->width() / 2);
    back->setPivotY(back->height() / 2);
    back->setX(back->width() / 2);
    back->setY(17 + back->height() / 2);
    // A plain pointer used to recognise the touch target; the child list keeps the button alive.
    _closeBtn = back.get();
    addChild(back);

    // Starting from a 1 by 1 texture, the panel exists and gets its size even when its picture is
    // missing, so the plate and labels placed from it keep their positions.
    auto panel = display::Image::create(display::Texture::fromColor(1, 1, 0));
    if (auto t = bag::picture("bag", "storage_bottom", "MenuAttrView")) {
        panel->setTexture(t);
        panel->setScale9Grid(display::Rectangle{112, 149, 118, 157});
    }
    panel->readjustSize(226, 178);
    panel->setX((w - 226) / 2);
    panel->setY((h - 178) / 2);
    panel->setTouchable(false);
    addChild(panel);
    auto plate = display::Image::create(display::Texture::fromColor(1, 1, 0));
    bag::show(*plate, bag::picture("com", "com_food_title", "MenuAttrView"));
    plate->setX((w - plate->width()) / 2);
    plate->setY(panel->y() + 32);
    plate->setTouchable(false);
    addChild(plate);
    menuNameLabel = field(plate->width(), plate->height(), false);
    menuNameLabel->setX(plate->x());
    menuNameLabel->setY(plate->y());
    addChild(menuNameLabel);
    menuAttrLabel = field(plate->width(), 80, true);
    menuAttrLabel->setX(plate->x());
    menuAttrLabel->setY(plate->y() + 40);
    addChild(menuAttrLabel);

    data = getMenuData();
    int L = static_cast<int>(data.size());
    int rows = L > 1 ? (L - 1 + 5) / 6 : 0;
    list.assign(data.size(), nullptr);
    for (int i = 0; i < L; ++i) {
        // An empty place keeps its index and its null in list, so the cells after it stay in their
        // columns.
        if (data[i].isNullish()) continue;
        int c = i % 6, r = i / 6;
        // m is the last column of this row, used to centre it. Of 24 places each row has m = 5, so
        // place 7 (row 1, column 1) lies 115 * (1 - 2.5) = -172.5 from the middle across and 110 *
        // (1 - 2 + 0.5) = -55 down. With 20 places the last row has m = 1, and its two cells stand
        // centred.
        int m = (r + 1) * 6 <= L - 1 ? 5 : (L - 1) % 6;
        double cx = w / 2 + COLUMN * (c - m / 2.0), cy = h / 2 + ROW * (r - rows / 2.0 + 0.5);
        auto cell = display::Image::create(display::Texture::fromColor(1, 1, 0));
        bag::show(*cell, bag::picture("com", "com_square_unlock", "MenuAttrView"));
        // onTouch cuts the index out of this name, so the prefix must match the one it tests for.
        cell->setName("item_" + std::to_string(i));
        bag::centreOn(*cell, cx, cy);
        addChild(cell);
        list[i] = cell;
        auto t = bag::propIconOrQuestion(text(data[i], "id"));
        if (!t) continue;
        auto pic = display::Image::create(t);
        // Shrinks wide icons to 0.9 of the cell and never enlarges small ones: in a cell 80 wide,
        // an icon of 144 gets 72 / 144 = 0.5. The inner max prevents a division by zero.
        pic->setScale(std::min(1.0, 0.9 * cell->width() / std::max(1.0, t->width())));
        // Icon and mark let touches through, so the target is the named cell below them.
        pic->setTouchable(false);
        bag::centreOn(*pic, cx, cy);
        addChild(pic);
        // Learned recipes are finished here; the silhouette and the mark are for the others.
        if (runtime::toBoolean(data[i].get("isGet"))) continue;
        pic->setStyle(std::make_shared<qxgame::style::OneColorStyle>(SILHOUETTE));
        if (auto q = bag::question()) {
            auto mark = display::Image::create(q);
            mark->setScale(0.5);
            mark->setTouchable(false);
            bag::centreOn(*mark, cx, cy);
            addChild(mark);
        }
    }
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void MenuAttrView::changeShowData(int index) {
    try {
        // Indexes out of range and empty places leave the selection as it was.
        if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return;
        auto unlock = bag::picture("com", "com_square_unlock", "MenuAttrView");
        // The old cell is reset before the new one is marked, so choosing the selected cell again
        // leaves it marked. The initial curShowIndex of -1 fails the range test.
        if (curShowIndex >= 0 && curShowIndex < static_cast<int>(list.size()) && list[curShowIndex] && unlock)
            list[curShowIndex]->setTexture(unlock);
        if (auto choose = bag::picture("com", "com_square_choose", "MenuAttrView"))
            list[index]->setTexture(choose);
        curShowIndex = index;
        const Value& entry = data[index];
        // Only the name depends on isGet; the bonus is shown for unlearned recipes as well.
        menuNameLabel->setText(runtime::toBoolean(entry.get("isGet")) ? text(entry, "name") : "？？？");
        menuAttrLabel->setText(bonusText(text(entry, "info")));
    } catch (const std::exception& e) {
        qxgame::log("食谱加成显示失败", index, e.what());
    }
}

void MenuAttrView::closeWindow() {
    auto self = std::static_pointer_cast<display::DisplayObject>(shared_from_this());
    // Without a parent the view is not on display, and there is nothing to remove.
    if (parent()) qxgame::core::SceneCore::removeView(self, nullptr, false);
}

void MenuAttrView::onTouch(runtime::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* t = te ? te->getTouch(this) : nullptr;
    auto* target = t ? t->target() : nullptr;
    if (!target) return;
    if (t->phase == display::TouchPhase::ENDED) {
        if (target == _closeBtn) habits::pressUp(*target);
        return;
    }
    if (t->phase != display::TouchPhase::BEGAN) return;
    if (target == _closeBtn) {
        habits::pressDown(*target);
        closeWindow();
        return;
    }
    const std::string& name = target->name();
    // Only cells carry this prefix at the start of their name; a touch on the backdrop ends here.
    if (name.rfind("item_", 0) != 0) return;
    bag::playSound(habits::BUTTON_SOUND);
    // "item_13" leaves "13", which becomes index 13.
    changeShowData(runtime::toInt32(Value(name.substr(5))));
}

}  // namespace game::view
