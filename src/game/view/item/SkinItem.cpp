/*
 * Builds a skin card in code and decides what its button offers. setData fills in picture and
 * texts, then setIsSelected works out from ownership and price which button appears, so it needs
 * the row to be set first. The price label doubles as state: besides a number it can hold one of
 * two fixed texts, and both setIsSelected and onBuy branch on what it reads. Choosing and buying
 * are only reported upwards as bubbling events with the row; the card itself changes neither
 * ownership nor the skin in use.
 */
#include "game/view/item/SkinItem.hpp"

#include <pugixml.hpp>

#include "game/data/Game.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::view::item {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;
namespace keys = game::data::keys;

namespace {
const char* const USER = "SkinItem";
const char* const FIRST_CHARGE = "首充获得";
const char* const EVENT = "活动获得";

std::string text(const Value& row, const char* key) {
    Value v = row.get(key);
    return v.isNullish() ? "" : runtime::toString(v);
}

std::shared_ptr<display::Image> picture(const std::string& name) {
    auto t = habits::texture(name, USER);
    auto image = display::Image::create(t ? t : display::Texture::fromColor(1, 1, 0));
    // A missing picture becomes an image of no size, so the card can still be laid out from its
    // width and height.
    if (!t) image->readjustSize(0, 0);
    image->setTouchable(false);
    return image;
}

std::shared_ptr<display::TextField> label(double w, double h, double size, uint32_t color) {
    display::TextFormat f;
    f.font = habits::FONT;
    f.size = size;
    f.color = color;
    auto t = display::TextField::create(w, h, "", f);
    t->setTouchable(false);
    return t;
}

void fontSize(display::TextField& t, double size) {
    auto f = t.format();
    f.size = size;
    t.setFormat(f);
}

bool owned(const Value& row) {
    std::string id = text(row, "_id");
    // Skin "1" belongs to everyone and needs no saved key.
    return id == "1" || keys::skin(runtime::toInt32(Value(id))).get();
}

bool inUse(const Value& row) {
    // The text test keeps a row without a roleid from matching the current skin merely through
    // what the empty value converts to.
    return runtime::toInt32(row.get("roleid")) == data::Game::gqqSkin() && !text(row, "roleid").empty();
}

std::shared_ptr<ui::Button> button(const std::string& skin) {
    auto b = ui::Button::create();
    auto s = picture(skin);
    b->setDefaultSkin(s);
    // The button takes its size from its skin here, because the labels and positions below are
    // computed from it.
    b->setSize(s->width(), s->height());
    return b;
}
}  // namespace

SkinItem::SkinItem() {
    setSize(WIDTH, HEIGHT);
    box = picture("role_box.png");
    addChild(box);
    img = picture("role_img5.png");
    addChild(img);
    cover = picture("role_box_black.png");
    addChild(cover);
    mark = picture("role_btn_choose.png");
    mark->setX(WIDTH - mark->width());
    mark->setVisible(false);
    addChild(mark);
    nameText = label(WIDTH, 50, 28, 0x242F99);
    nameText->setY(img->y() + img->height() + 12);
    addChild(nameText);
    effectText = label(WIDTH, 50, 20, 0xFFFFFF);
    effectText->setY(nameText->y() + 50);
    addChild(effectText);

    buyBtn = button("role_btn1.png");
    diamond = picture("sign_diamond.png");
    diamond->setScale(0.7);
    priceText = label(60, buyBtn->height(), 18, 0xFFFFFF);
    bar = picture("role_btn2.png");
    buyText = label(44, buyBtn->height(), 18, 0xFFFFFF);
    buyText->setText("购买");
    for (auto& piece :
         std::initializer_list<std::shared_ptr<display::DisplayObject>>{diamond, priceText, bar, buyText})
        buyBtn->addChild(piece);
    // Lays out the pieces for the first time, so it has to follow the creation of all four.
    largeLabel(false);
    chooseBtn = button("role_btn1.png");
    chooseText = label(chooseBtn->width(), chooseBtn->height(), 30, 0xFFFFFF);
    chooseText->setText("选择");
    chooseBtn->addChild(chooseText);
    for (auto& b : {buyBtn, chooseBtn}) {
        b->setX((WIDTH - b->width()) / 2);
        // Puts the button's middle 50 below the box: a button 40 high starts 30 below it.
        b->setY(box->height() + 50 - b->height() / 2);
        b->setVisible(false);
        addChild(b);
    }
    buyBtn->addEventListener("triggered", [this](runtime::Event&) { onBuy(); });
    chooseBtn->addEventListener("triggered", [this](runtime::Event&) { onChoose(); });
}

void SkinItem::bind(runtime::Binding<SkinItem>& b) {
    b.inherit<LayoutItem>();
    b.method("onChoose", &SkinItem::onChoose);
    b.method("onBuy", &SkinItem::onBuy);
}

// The button's pieces in a row, or the price text alone across it in large type.
void SkinItem::largeLabel(bool on) {
    diamond->setVisible(!on);
    bar->setVisible(!on);
    buyText->setVisible(!on);
    double w = buyBtn->width(), h = buyBtn->height();
    if (on) {
        fontSize(*priceText, 28);
        priceText->setWidth(w);
        priceText->setX(0);
        return;
    }
    // The way back restores the size and width that the large form changed; 60 and 44 are the
    // widths the two labels were created with.
    fontSize(*priceText, 18);
    priceText->setWidth(60);
    // Centres the whole row, then x moves along it piece by piece. In a button 200 wide with a
    // diamond of 30 and a bar of 2, the row is 136 wide: diamond at 32, price at 62, bar at 122,
    // "购买" at 124.
    double x = (w - (diamond->width() + 60 + bar->width() + 44)) / 2;
    diamond->setX(x);
    diamond->setY((h - diamond->height()) / 2);
    priceText->setX(x += diamond->width());
    bar->setX(x += 60);
    bar->setY((h - bar->height()) / 2);
    buyText->setX(x + bar->width());
}

void SkinItem::setData(const Value& row) {
    LayoutItem::setData(row);
    if (!row.isObject()) return;
    mark->setVisible(false);
    // The skin in use offers no button. For the others the buttons are left alone here and settled
    // by setIsSelected.
    if (inUse(row)) {
        mark->setVisible(true);
        buyBtn->setVisible(false);
        chooseBtn->setVisible(false);
    }
    // Without a texture of that name the card keeps the picture it had, and the lines below still
    // place it.
    if (auto t = habits::texture(text(row, "img") + ".png", USER)) {
        img->setTexture(t);
        img->readjustSize();
    }
    img->setX((WIDTH - img->width()) / 2);
    img->setY(12);
    // Follows the picture's new height, and the bonus text in turn follows the name.
    nameText->setY(img->y() + img->height());
    effectText->setY(nameText->y() + 50);
    nameText->setText(text(row, "info"));
    effectText->setText(text(row, "effectInfo"));
    priceText->setText(text(row, "price"));
}

void SkinItem::setIsSelected(bool selected) {
    LayoutItem::setIsSelected(selected);
    // Starts from the unselected look each time, so the result does not depend on the state
    // before; a card that is not selected, or has no row, stops there.
    buyBtn->setVisible(false);
    chooseBtn->setVisible(false);
    cover->setVisible(true);
    largeLabel(false);
    const Value& row = data();
    if (!selected || !row.isObject()) return;
    cover->setVisible(false);
    bool mine = owned(row), isDefault = text(row, "_id") == "1";
    // The two buttons exclude each other: an owned skin can be chosen unless it is in use, and one
    // not owned can be bought.
    chooseBtn->setVisible(mine && !inUse(row));
    buyBtn->setVisible(!mine && !isDefault);
    std::string price = priceText->text();
    if (price == FIRST_CHARGE) {
        auto& sdk = data::Game::zarpsdk;
        // Without the SDK, or without a value for the key, the package counts as not offered.
        bool offered = sdk && sdk->getOnlineString("isShowFirstPackage", "false").value_or("false") == "true";
        if (!offered && sdk && sdk->isReview()) {
            // Without the package to sell it, the skin is bought like the others this run.
            priceText->setText("588");
            // The new price goes into the row and the loaded skin_list as well as the label, so a
            // later read of either finds 588 too. Since onBuy goes by the label, a tap now sends
            // "buyRole" instead of opening the package.
            Value(row).set("price", Value("588"));
            if (auto doc = qxgame::core::DataCore::getXml("skin_list"))
                for (auto item : doc->document_element().children())
                    if (std::string(item.attribute("_id").value()) == text(row, "_id"))
                        item.attribute("price").set_value("588");
            return;
        }
        largeLabel(true);
    } else if (price == EVENT) {
        largeLabel(true);
    }
}

void SkinItem::onBuy() {
    // Reads the label and not the row, so the button does what the card shows.
    std::string price = priceText->text();
    if (price == FIRST_CHARGE) {
        // Also in review mode with the package offered: the package is what sells this skin.
        auto view = std::dynamic_pointer_cast<display::DisplayObject>(
            createByName("game.view.FirstChargePackage", {Value::null()}));
        // The view is created by name, so the cast can yield null; then nothing is pushed.
        if (view) qxgame::core::SceneCore::pushView(view, false, qxgame::ui::Fade::cls());
    } else if (price == EVENT) {
        if (data::Game::msgManage) data::Game::msgManage->pushMsg("通过新春活动获得");
    } else {
        dispatchEventWith("buyRole", true, data());
    }
}

void SkinItem::onChoose() {
    // The card's mark does not move here; it is set by the next setData, from the skin then in
    // use.
    dispatchEventWith("selectRole", true, data());
}

}  // namespace game::view::item
