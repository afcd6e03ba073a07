#pragma once
// The floating damage number: white for the hero's hits, red and larger with the critical
// mark for the hero's critical hits, grey for everything else.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"
#include "qxgame/display/FeedbackDisplay.hpp"

namespace qxgame::display {

class NumberFeedback : public FeedbackDisplay {
    MUDRIK_BINDABLE(NumberFeedback, "qxgame.display.NumberFeedback")
public:
    explicit NumberFeedback(int hurt, const std::string& hurtType = "", bool isBJ = false);
    static void bind(platform::runtime::Binding<NumberFeedback>& b);

    int hurtNumber;
    bool crit;
    std::string type;
    std::string fontName = "fCount";
    // The digits: one image per glyph with the bitmap font; a text field when the font is
    // not registered. Derived classes rescale it after the base onInit.
    std::shared_ptr<platform::display::DisplayObjectContainer> fontSprite;

    void onInit() override;
};

}  // namespace qxgame::display
