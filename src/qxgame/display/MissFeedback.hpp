#pragma once
// The floating dodge picture; black-styled unless the hero caused it.
#include <string>

#include "qxgame/display/FeedbackDisplay.hpp"

namespace qxgame::display {

class MissFeedback : public FeedbackDisplay {
    MUDRIK_BINDABLE(MissFeedback, "qxgame.display.MissFeedback")
public:
    explicit MissFeedback(const std::string& hurtType = "");
    static void bind(platform::runtime::Binding<MissFeedback>& b) { b.inherit<FeedbackDisplay>(); }
};

}  // namespace qxgame::display
