#include "qxgame/display/MissFeedback.hpp"

#include "qxgame/display/style/Styles.hpp"

namespace qxgame::display {

MissFeedback::MissFeedback(const std::string& hurtType) : FeedbackDisplay(hurtType) {
    // Without the atlas nothing shows, and the feedback still runs out its time.
    if (auto picture = statePicture("闪避")) {
        if (hurtType != SELF) picture->setStyle(std::make_shared<style::BlackStyle>());
        addChild(picture);
    }
}

}  // namespace qxgame::display
