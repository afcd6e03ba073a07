/*
 * Builds an error screen in code: a black ground, a picture, a line of text and two buttons that
 * call the functions given to the constructor. onInit() places everything from the stage size, and
 * makeButton() gives both buttons their skin, position and listener.
 */
#include "game/view/NetWorkErrorView.hpp"

#include "platform/display/Events.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;

namespace {
// The pictures are named as files; the stores know them by base name.
std::shared_ptr<display::Texture> picture(const std::string& file) {
    // "network_pic.png" becomes "network_pic"; a name without a dot stays whole, since substr()
    // then runs to the end.
    return habits::texture(file.substr(0, file.find('.')), "NetWorkErrorView " + file);
}
}  // namespace

NetWorkErrorView::NetWorkErrorView(std::string errorText, std::function<void()> retry,
                                   std::function<void()> ignore)
    : _text(std::move(errorText)), _retry(std::move(retry)), _ignore(std::move(ignore)) {}

void NetWorkErrorView::bind(runtime::Binding<NetWorkErrorView>& b) {
    b.inherit<DisplayObjectContainer>();
}

std::shared_ptr<ui::Button> NetWorkErrorView::makeButton(const std::string& file, double centreX, double top,
                                                         std::function<void()> fn) {
    auto button = ui::Button::create();
    if (auto t = picture(file)) button->setDefaultSkin(display::Image::create(t));
    // Centring reads the button's width next, so the button is laid out first.
    button->validate();
    button->setX(centreX - button->width() / 2);
    button->setY(top);
    button->addEventListener(display::DisplayEvent::TRIGGERED, [fn = std::move(fn)](runtime::Event&) {
        // With a null function the press does nothing.
        if (fn) fn();
    });
    addChild(button);
    return button;
}

void NetWorkErrorView::onInit() {
    DisplayObjectContainer::onInit();
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    if (auto* s = stage()) s->setColor(0x000000);
    addChild(display::Quad::create(w, h, 0x000000));
    // Holds when the picture is missing. On a stage 480 high the text then stands at 121; below a
    // picture 200 high it stands at 96 + 200 + 25 = 321.
    double textTop = h / 5 + 25;
    if (auto t = picture("network_pic.png")) {
        auto pic = display::Image::create(t);
        pic->setX((w - pic->width()) / 2);
        pic->setY(h / 5);
        addChild(pic);
        textTop = pic->y() + pic->height() + 25;
    }
    // On a stage 800 wide the two centres lie at 300 and 500.
    _retryBtn = makeButton("network_retry.png", w / 2 - 100, h * 4 / 5, _retry);
    _ignoreBtn = makeButton("network_ignore.png", w / 2 + 100, h * 4 / 5, _ignore);
    display::TextFormat format;
    format.font = habits::FONT;
    format.size = 20;
    format.color = 0xFFFFFF;
    auto text = display::TextField::create(w, 60, _text, format);
    text->setY(textTop);
    addChild(text);
}

}  // namespace game::view
