/*
 * Builds a text over a stretchable background and keeps both centred on the origin; each width
 * change goes through setWidth, which recentres them.
 */
#include "qxgame/display/TextureUIText.hpp"

#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/Dialog.hpp"

namespace qxgame::display {

using platform::display::Image;
using platform::display::TextField;
using platform::display::Texture;

TextureUIText::TextureUIText(const std::string& text, const std::optional<std::string>& s9name, double size) {
    // Without a factory, or when it returns null, a fully transparent picture stands in, so _bg is
    // set from here on.
    if (Dialog::createS9Image) _bg = Dialog::createS9Image(s9name.value_or(defaultTextureName));
    if (!_bg) {
        _bg = Image::create(Texture::fromColor(120, 32, 0x00000000));
        _bg->setScale9Grid(Rectangle{});
    }
    platform::display::TextFormat f;
    f.font = "Verdana";
    f.size = size * 2;
    _text = TextField::create(200, 64, core::RUtils::annotationText(text), f);
    addChild(_bg);
    addChild(_text);
    centre();
    // Shrinks the label to the measured text plus 32: a text 100 wide gives 132, 16 to spare on
    // each side.
    setWidth(_text->textBounds().width);
}

void TextureUIText::centre() {
    _bg->setX(-_bg->width() / 2);
    _bg->setY(-_bg->height() / 2);
    _text->setX(-_text->width() / 2);
    _text->setY(-_text->height() / 2);
}

void TextureUIText::setWidth(double w) {
    _bg->setWidth(w + 32);
    _text->setWidth(w + 32);
    centre();
}

platform::display::DisplayObject* TextureUIText::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return DisplayObjectContainer::hitTest(local) ? this : nullptr;
}

void TextureUIText::bind(platform::runtime::Binding<TextureUIText>& b) {
    b.inherit<DisplayObjectContainer>();
}

}  // namespace qxgame::display
