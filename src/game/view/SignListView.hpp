#pragma once
// The sign-in board: fifteen days, one reward a day, built in code over the campsite. A tap on a
// day marks it tapped and hands the day its row again, so that its tile claims it or shows its
// details; the hint layer on top shows the day's words and takes every touch while it shows.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/List.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace game::view {

class SignListView : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(SignListView, "game.view.SignListView")
public:
    static constexpr int DAYS = 15;
    SignListView();
    static void bind(platform::runtime::Binding<SignListView>& b);
    void onInit() override;
    void dispose() override;
    void close();

    // The board's hint layer, which the reward pop-up shows again when it closes.
    static inline std::shared_ptr<platform::display::Sprite> toufuLayout;
    // "^" and "@" around highlighted words, as the text field's markup.
    static std::string signWord(const std::string& text);
    // The first fifteen rows of the sign-in table, as {attribute: text}; none when it is missing.
    static std::vector<platform::runtime::Value> rows();

    std::shared_ptr<platform::display::Image> bg, board;
    std::shared_ptr<platform::ui::LayoutGroup> group;
    std::shared_ptr<platform::ui::Button> closeBtn;
    std::shared_ptr<platform::ui::List> list;
    std::shared_ptr<platform::display::TextField> hint;

private:
    void restart();
    void buildHint();
    void forgetHint();
    void onChange();
    void onTouch(platform::runtime::Event& e);
};

}  // namespace game::view
