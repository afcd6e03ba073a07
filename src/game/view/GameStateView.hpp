#pragma once
// The HUD over every world: the joystick and the attack, jump and talk controls (turned into key
// codes on the keyboard core, so touch and keyboard play reach the hero by one road), the
// equipment box and two quick slots, the hero's head, name, hit points and buffs, the monster
// bar, the toast player and the buttons that open the menus. One per run: the start-up builds it
// and every new world takes it (World::addStateContent).
//
// Controls are found by the display name of a touch's target:
//   "rocker" "attackjump" "ask" "change" "propBtn1" "propBtn2" "open_about" "open_pkg"
//   "open_store" "map" "package_btn" "skin_tips"
// Later controls lie above earlier ones: talk and the quick slots above the attack-and-jump area.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/anim/Limiter.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/List.hpp"
#include "qxgame/display/WorldState.hpp"

namespace qxgame::display {
class BaseRole;
}

namespace game::view {

class FBHpState;
class TipsMsgView;

// A picture of an atlas of the HUD; a missing one is a log line naming it and an empty stand-in,
// so the HUD still works.
std::shared_ptr<platform::display::Image> hudPicture(const std::string& name,
                                                     const std::string& atlas = "main_key");

class GameStateView : public qxgame::display::WorldState {
    MUDRIK_BINDABLE(GameStateView, "game.view.GameStateView")
public:
    GameStateView();
    ~GameStateView() override;
    static void bind(platform::runtime::Binding<GameStateView>& b);

    // ---- what the game reaches
    std::shared_ptr<TipsMsgView> tipsMsgView;
    int32_t packageType = 0;  // 0 none, 1 first charge, 2 novice, 3 adventure
    std::shared_ptr<FBHpState> fbHp;

    void updateHead();
    void updateEQ();
    void updateQuickProp();
    void hitRole(const std::shared_ptr<qxgame::display::BaseRole>& role);
    void updatePackageBtn();
    static double convertDate(const std::string& date = "1990,1,1");

    // ---- the world's calls
    void onInit() override;  // replaces the base's: the HUD does not hear gold updates
    void onFrame() override;
    void onSUpdate() override;
    void onRoleStateUpdate(qxgame::data::RoleAttributeData& attr) override;
    void onTouchBegin(const platform::display::Touch& t) override;
    void onTouchMove(const platform::display::Touch& t) override;
    void onTouchEnd(const platform::display::Touch& t) override;
    void dispose() override;

    // ---- read by tests and the benchmark
    bool isShowSkinTips = false;
    int32_t curFrame = 0;
    platform::display::DisplayObject* control(const std::string& name) const;
    platform::display::Image* rockerKnob() const { return _rocker2.get(); }
    platform::display::Image* rockerBase() const { return _rocker1.get(); }
    platform::ui::List* buffList() const { return _buffList.get(); }
    platform::display::Image* hpFill() const { return _hp.get(); }
    platform::display::TextField* hpLabel() const { return _hpLabel.get(); }
    platform::display::Image* skinTips() const { return _skinTips.get(); }
    platform::display::DisplayObject* signButton() const { return _signBtn.get(); }

protected:
    void onAdd() override;

private:
    using ImagePtr = std::shared_ptr<platform::display::Image>;
    using SpritePtr = std::shared_ptr<platform::display::Sprite>;

    // ---- building
    void buildJoystick();
    void buildAttackJump();
    void buildEquipment();
    void buildStatus();
    void buildMenus();
    void listenNewTasks();

    // ---- controls
    void rockerMove(const platform::display::Touch& t);
    void releaseStick();
    void attackJumpBegin(const platform::display::Touch& t);
    void askBegin();
    void menuBegin(const std::string& name, platform::display::DisplayObject& target);
    void menuEnd(const std::string& name, platform::display::DisplayObject& target);
    void useQuickProp(const std::string& entry);
    void openAbout();
    void openStore(const std::string& page);
    void openPackage();
    void hideSkinTips();

    // ---- per step
    void stepSkinTips();
    void stepSignButton();
    void stepAsk();
    void stepBuffs();
    void stepPackageMark();

    ImagePtr _rocker1, _rocker2;  // base and knob
    std::shared_ptr<platform::display::Quad> _rockerArea, _attackJumpArea;
    ImagePtr _attack, _jump, _ask;
    SpritePtr _eq, _propBtn1, _propBtn2;
    ImagePtr _showEq, _propImg1, _propImg2;
    std::shared_ptr<platform::display::TextField> _showEqNum, _propNum1, _propNum2;
    ImagePtr _headFrame, _head, _hpBg, _hp;
    std::shared_ptr<platform::display::TextField> _hpLabel, _pname;
    std::shared_ptr<platform::ui::List> _buffList;
    ImagePtr _check, _shop, _map, _newTaskMark, _redPoint;
    std::shared_ptr<platform::ui::Button> _signBtn, _skinBtn;
    ImagePtr _skinTips;
    SpritePtr _packageBtn;
    ImagePtr _packageImg, _packageMark;
    double _markStep = -0.007;
    int32_t _skinTipsFrame = 0;
    platform::anim::Limiter _limiter{30};
};

}  // namespace game::view
