/*
 * Declares a layout-based panel that keeps its plain reward data apart from the display objects
 * that show it. The view's life runs through the two overrides of its base class, onInit and
 * dispose, and bind describes the class to the runtime. Display parts are held by shared pointers,
 * while the event dispatcher is held by a raw pointer next to a listener id.
 */
#pragma once
// The share and invite panel: the personal invite link to copy, the count of players who came
// through it, the rewards for invite counts, and the daily share with its badge.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/runtime/EventDispatcher.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::view {

class ShareView : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(ShareView, "game.view.ShareView")
public:
    // Plain values without display objects. A row nobody has filled in reads as count 0, no prop
    // and an empty message.
    struct RewardRow {
        int32_t count = 0;
        std::string propId;
        int32_t num = 0;
        std::string msg;
    };
    // The three pointers start out null, so a tile must be filled before its parts are used.
    struct Tile {
        std::shared_ptr<platform::display::Sprite> tile;
        std::shared_ptr<platform::display::Image> frame, icon;
    };

    ShareView();
    static void bind(platform::runtime::Binding<ShareView>& b);

    void onInit() override;
    void dispose() override;
    void initRewardData();
    void initRewardList();
    void getReward(int32_t index);
    void closeWindow();

    std::vector<RewardRow> rewardData;
    std::vector<Tile> tiles;
    std::vector<int32_t> marks;
    bool isCopy = false;

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content, _shareReward;
    std::shared_ptr<platform::display::DisplayObject> _shareBtn, _copyBtn, _closeBtn, _lantern1, _lantern2,
        _linkBg, _tipsBg;
    std::shared_ptr<platform::ui::Label> _link, _msg;
    std::shared_ptr<platform::display::TextField> tipsText, rewardText;

private:
    void onTouch(platform::runtime::Event& e);
    void onClick();
    void showBadge();
    void stopListening();
    // Not owned: the view neither keeps the dispatcher alive nor learns of its end. Null until it
    // is set.
    platform::runtime::EventDispatcher* _native = nullptr;
    platform::runtime::ListenerId _clickId = 0;
};

}  // namespace game::view
