/*
 * Builds the floating number once, in onInit, from the values the constructor stored. The digits
 * become a bitmap-font sprite or a text field, are centred on their own pivot and slanted, and are
 * then styled by who struck and whether it was critical.
 */
#include "qxgame/display/NumberFeedback.hpp"

#include "platform/display/BitmapFont.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"
#include "qxgame/display/style/Styles.hpp"

namespace qxgame::display {

using namespace platform;
namespace pd = platform::display;

NumberFeedback::NumberFeedback(int hurt, const std::string& hurtType, bool isBJ)
    : FeedbackDisplay(hurtType), hurtNumber(hurt), crit(isBJ), type(hurtType) {}

// The digits are built only in onInit, so a script that sets these properties afterwards leaves
// the shown number as it was.
void NumberFeedback::bind(runtime::Binding<NumberFeedback>& b) {
    b.inherit<FeedbackDisplay>();
    b.property("hurtNumber", &NumberFeedback::hurtNumber);
    b.property("crit", &NumberFeedback::crit);
    b.property("type", &NumberFeedback::type);
    b.property("fontName", &NumberFeedback::fontName);
}

void NumberFeedback::onInit() {
    FeedbackDisplay::onInit();
    bool self = type == SELF;
    // Red needs both conditions: a critical hit of any other type stays white here and gets the
    // grey style below.
    uint32_t color = crit && self ? 0xFF0000 : 0xFFFFFF;
    std::string digits = std::to_string(hurtNumber);
    if (auto* font = pd::bitmapFont(fontName)) {
        fontSprite = font->createSprite(100, 100, digits, 36, color);
    } else {
        // Without the font the text field's own fallback face draws the digits.
        pd::TextFormat format;
        format.font = fontName;
        format.size = 36;
        format.color = color;
        fontSprite = pd::TextField::create(100, 100, digits, format);
    }
    addChild(fontSprite);
    // Measured in the sprite's own space, so the pivot lands on the middle of the digits: bounds
    // of x 10 and width 60 give pivot 40. The slant and the 1.5 scale then work around that middle
    // instead of a corner.
    auto b = fontSprite->getBounds(fontSprite.get());
    fontSprite->setPivotX(b.x + b.width / 2);
    fontSprite->setPivotY(b.y + b.height / 2);
    fontSprite->setSkewX(0.25);
    if (!self)
        for (auto& glyph : fontSprite->children())
            if (auto* image = dynamic_cast<pd::Image*>(glyph.get()))
                image->setStyle(std::make_shared<style::GreyStyle>());
    if (crit) {
        fontSprite->setScale(1.5);
        if (auto mark = statePicture("暴击")) {
            if (!self) mark->setStyle(std::make_shared<style::GreyStyle>());
            addChild(mark);
        }
    }
}

}  // namespace qxgame::display
