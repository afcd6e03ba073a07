#pragma once
// The base of what floats up from a hit: it holds still, then rises and fades, and leaves
// its parent once it has faded out.
#include <memory>
#include <string>

#include "platform/display/Image.hpp"

#include "qxgame/display/DisplayObjectContainer.hpp"

namespace qxgame::display {

class FeedbackDisplay : public DisplayObjectContainer {
    MUDRIK_BINDABLE(FeedbackDisplay, "qxgame.display.FeedbackDisplay")
public:
    static inline const std::string SELF = "self";    // caused by the hero
    static inline const std::string ENEMY = "enemy";  // caused by anyone else

    explicit FeedbackDisplay(const std::string& type = "");
    static void bind(platform::runtime::Binding<FeedbackDisplay>& b);

    int holdTime = 40;  // logic steps before it starts to rise and fade

    // Replaces the world object's step: no movement hooks, no drawing, no culling.
    void onFrame() override;
    // Only detached, never disposed: its glyph and atlas textures are shared and stay.
    void discarded() override;

protected:
    // The first picture of the fight-state atlas under the prefix, set up as feedbacks show
    // it (small, slanted, centred, a little below); null without the atlas or the picture.
    static std::shared_ptr<platform::display::Image> statePicture(const std::string& prefix);
};

// Registers the damage number and the dodge picture under their qualified names.
void registerFeedbackClasses();

}  // namespace qxgame::display
