/*
 * Shows who was hit last and how much health is left. role() takes the target, fills in the name
 * and head, and restarts the countdown in _showTime; onFrame() then spends one count per step and
 * redraws the fill until the count or the role runs out. onInit() must have built the parts first,
 * since role() stops after storing the target while _bar is missing.
 */
#include "game/view/FBHpState.hpp"

#include <string_view>

#include "game/role/GameRole.hpp"
#include "game/view/GameStateView.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"

namespace game::view {

namespace pd = platform::display;
namespace habits = qxgame::display::habits;

namespace {
std::shared_ptr<pd::Image> barPicture(const std::string& name) {
    auto image = hudPicture(name);
    image->setTouchable(false);
    return image;
}

// The offset is the gap between the bar's left edge and the head, and y is added to TOP. The
// search stops at the first equal name, so the nameless last row serves as the fallback.
struct HeadPlace {
    std::string_view name;
    double offset, y;
};
// Heads drawn in other shapes sit a little apart; everyone else takes the last row.
constexpr HeadPlace kPlaces[] = {
    {"xianyu_green", 10, 12}, {"bird", 18, 2},       {"candy", 16, 7}, {"coriander", 19, -8},
    {"cucumber", 19, -6},     {"watermelon", 19, 3}, {"", 19, 1}};
}  // namespace

void FBHpState::onInit() {
    DisplayObjectContainer::onInit();
    setTouchable(false);
    _bar = std::make_shared<pd::Sprite>();
    addChild(_bar);
    _frame = barPicture("monster_1.png");
    _bg = barPicture("monster_2.png");
    _fill = barPicture("monster_3.png");
    // Taken from the unscaled picture, because the scale is set further down: a frame 200 wide
    // gives 170. The container's x() must already be final here, as it is subtracted once.
    double frameW = _frame->width() * SCALE_X, frameH = _frame->height() * SCALE_Y;
    // Centred on the stage, whatever the container's own place.
    _barX = habits::stageWidth(this) / 2 - x() - frameW / 2;
    // Child order is drawing order: background, fill, then the frame over both. The shadow text
    // goes in before the name, so it lies beneath it.
    for (auto& p : {_bg, _fill, _frame}) {
        p->setScaleX(SCALE_X);
        p->setScaleY(SCALE_Y);
        p->setX((frameW - p->width()) / 2);
        p->setY((frameH - p->height()) / 2);
        _bar->addChild(p);
    }
    pd::TextFormat f;
    f.font = habits::FONT;
    f.size = 15;
    f.bold = true;
    f.color = 0x000000;
    _shadow = pd::TextField::create(frameW, frameH, "", f);
    _shadow->setX(1.5);
    _shadow->setY(1.5);
    f.color = 0xFFFFFF;
    _name = pd::TextField::create(frameW, frameH, "", f);
    for (auto& t : {_shadow, _name}) {
        t->setTouchable(false);
        _bar->addChild(t);
    }
    _bar->setX(_barX);
    _bar->setY(TOP);
    _head = pd::Image::create(pd::Texture::fromColor(1, 1, 0x00000000));
    _head->setTouchable(false);
    addChild(_head);
    setVisible(false);
}

void FBHpState::moveBar(double dx) {
    if (_bar) _bar->setX(_barX + dx);
}

void FBHpState::role(const std::shared_ptr<qxgame::display::BaseRole>& r) {
    _role = r;
    // A null role still replaces the stored one, so the next onFrame() hides the bar.
    if (!r || !_bar) return;
    auto* game = dynamic_cast<role::GameRole*>(r.get());
    std::string nick = game ? game->nickName : "";
    _name->setText(nick.empty() ? "未知" : nick);
    _shadow->setText(_name->text());

    std::string target = r->targetName();
    std::shared_ptr<pd::Texture> face;
    if (auto atlas = qxgame::core::DataCore::getTextureAtlas("role_head")) {
        if (!target.empty()) {
            auto names = atlas->getNames(target);
            if (!names.empty()) face = atlas->getTexture(names.front());
        }
        if (!face) face = atlas->getTexture("unknow.png");
    }
    if (!face) {
        qxgame::log("界面图片缺失", "role_head", target);
        face = pd::Texture::fromColor(1, 1, 0x00000000);
    }
    _head->setTexture(face);
    _head->readjustSize();
    _head->setScaleX(0.8);
    _head->setScaleY(0.8);
    double drawn = _head->width();
    double offset, y;
    // The width already includes the 0.8 scale: a face 150 wide is drawn at 120 and takes this
    // branch, one 100 wide is drawn at 80 and uses the table.
    if (drawn > 100) {
        moveBar(20);
        offset = 40;
        y = 25;
    } else {
        moveBar(0);
        const HeadPlace* place = &kPlaces[std::size(kPlaces) - 1];
        for (auto& p : kPlaces)
            if (p.name == target) {
                place = &p;
                break;
            }
        offset = place->offset;
        y = place->y;
    }
    _head->setPivotX(face->width() / 2);
    _head->setPivotY(drawn / 2);
    // Must follow moveBar(), because the head is placed from the bar's shifted x.
    _head->setX(_bar->x() - drawn / 2 - offset);
    _head->setY(TOP + y);
    _showTime = SHOW_STEPS;
}

void FBHpState::onFrame() {
    auto r = _role.lock();
    bool inWorld = false;
    // A role counts as present only if some ancestor is a World, so one taken off the display tree
    // hides the bar even while other code still holds it.
    if (r && r->attribute && !r->disposed())
        for (auto* p = r->parent(); p && !inWorld; p = p->parent())
            inWorld = dynamic_cast<qxgame::display::World*>(p) != nullptr;
    if (!inWorld || _showTime <= 0 || !_fill) {
        setVisible(false);
        return;
    }
    setVisible(true);
    --_showTime;
    int32_t max = r->attribute->hpmax();
    // With 30 of 120 points the scale is 0.85 * 0.25 = 0.2125. A maximum of zero gives an empty
    // bar instead of a division by zero.
    _fill->setScaleX(SCALE_X * (max > 0 ? static_cast<double>(r->attribute->hp()) / max : 0));
}

void FBHpState::bind(platform::runtime::Binding<FBHpState>& b) {
    b.inherit<DisplayObjectContainer>();
    b.method("onFrame", &FBHpState::onFrame);
}

}  // namespace game::view
