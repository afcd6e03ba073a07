#pragma once
// A lesson of the novice guide: it dims the whole stage, leaves a hole over the control that a
// step talks about and labels it, or plays a line of the hero's monologue in the dialogue box.
// Each tag shows at most once per save ("noviceMarkTag").
//
// Every caller goes the same way: make the guide with its tag, test canDisplay (and
// checkIsMarkByTag of the guide it follows), push it on the view root without modal cover or
// transition (onInit loads the tag's built-in steps, so steps added earlier are lost), add or
// pre-add its own steps, then call show once. While a guide is up it takes every touch; only a
// tap on the hole, on the dialogue box or, for a label alone, anywhere moves it on.
#include <memory>
#include <string>
#include <vector>

#include "game/view/NoviceStep.hpp"
#include "platform/display/Sprite.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace platform::display {
class TouchEvent;
}

namespace game::view {

class NoviceBootView : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(NoviceBootView, "game.view.NoviceBootView")
public:
    static constexpr double STAGE_HEIGHT = 550;

    explicit NoviceBootView(std::string tag = "");
    static void bind(platform::runtime::Binding<NoviceBootView>& b);

    std::string noviceTag;  // "" is never marked
    std::vector<NoviceStep> noviceList;
    int showIndex = 0;    // steps shown so far
    bool isTouch = true;  // taps accepted; off for delayTime after each step
    double delayTime = 0.3;
    std::function<void()> fn;     // of the step on screen
    std::function<void()> preFn;  // pending late action
    bool isDialogMode = false;
    std::shared_ptr<platform::display::Sprite> maskBox;  // built on the first show
    std::vector<std::shared_ptr<platform::display::DisplayObject>> showNoviceList;

    bool canDisplay() const { return !isMarked(noviceTag); }
    bool isMarkTag() const { return !canDisplay(); }
    static bool checkIsMarkByTag(const std::string& tag) { return isMarked(tag); }
    // The built-in steps of that tag; a tag without a table row leaves the list as it is.
    void setNoviceList(const std::string& tag);
    void addNovice(NoviceStep step) { noviceList.push_back(std::move(step)); }
    void preAddNovice(NoviceStep step) { noviceList.insert(noviceList.begin(), std::move(step)); }
    // The next step; false, changing nothing, when none is left.
    bool show();
    void markTag();
    void close();
    void showNoviceBoot(const NoviceStep& step);
    void clearShowNoviceList();

    void onInit() override;
    void dispose() override;

    // The label frame of a text of n characters.
    static double frameWidth(size_t n);
    static double frameHeight(size_t n);

    // The whole calling order for a tag: make, test (the tag unshown, the guide it follows
    // shown; neither for the guides that always show), push, show. The guide, or null when
    // it may not show.
    static std::shared_ptr<NoviceBootView> showGuide(const std::string& tag);
    // Whether showGuide would show that tag now.
    static bool guideCanDisplay(const std::string& tag);

private:
    static bool isMarked(const std::string& tag);
    void onTouch(platform::display::TouchEvent& e);
    void tap();
    bool _closing = false;
    bool _hasHole = false;  // the step on screen has a hole
};

// Lets the game data's guide slots show guides through showGuide.
void fillNoviceHooks();

}  // namespace game::view
