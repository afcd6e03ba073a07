#pragma once
// The hero: its look follows the equipped tool and the worn skin, it carries the permanent
// bonus of weapon, title and recipes, climbs ladders, pushes boxes, fights with the tool's own
// attacks and combos, throws the equipped placeable, and holds a death pose.
#include <memory>
#include <string>
#include <vector>

#include "game/role/GameRole.hpp"

namespace game::buff {
class SkinAttrData;
}
namespace game::actor {
class Ladder;
}

namespace game::role {

class GQQRole : public GameRole {
    MUDRIK_BINDABLE(GQQRole, "game.role.GQQRole")
public:
    static inline const std::string LADDER_NO = "no", LADDER_YES = "yes", LADDER_OUT = "out";

    GQQRole(const std::string& roleTarget, int x, int y, const std::shared_ptr<qxgame::display::World>& world,
            int fps = 24, double scale = 1, int troop = -1,
            std::shared_ptr<qxgame::data::RoleAttributeData> attr = nullptr);
    static void bind(platform::runtime::Binding<GQQRole>& b);

    std::string curEquipId;  // the equipped prop id at the last rebuild of the look
    std::shared_ptr<buff::SkinAttrData> skinBuff;
    bool virtualW = false;  // W counts as held while set

    // The armature of an equipped prop id, before the skin.
    static std::string armatureOf(const std::string& equipId);
    // Rebuilds the look from the equipment and the skin, then the bonus buff and the HUD's head.
    void updateRoleState();
    void updateAttackUp();
    const std::string& look() const { return _look; }

    void onInit() override;
    bool isKeyDown(uint32_t key) const;
    void onMove() override;
    void onFrame() override;
    void onDown(uint32_t key) override;
    void hurt(int damage) override;
    void dieEffect() override;
    platform::physics::Vec2 getCurrentMoveSpeedPoint() const override;
    void onHitEnemy(qxgame::data::BeHitData& hit, qxgame::display::BaseRole& enemy) override;
    void playSkill(const std::string& name) override;

    // ---- ladders ----
    bool isHitLadder() const { return _ladderState == LADDER_YES; }
    const std::string& ladderState() const { return _ladderState; }
    // Among the ladders touched in this step: for S the one whose top lies farthest below the
    // feet, for W the one whose top lies farthest above them and whose bottom is more than 10
    // below them; else the last one touched.
    std::shared_ptr<actor::Ladder> getCurLadder(uint32_t key) const;
    int forcedDescent() const { return _descent; }

private:
    void readContacts();
    void climbLadder();
    void turnToHeldKey();
    bool hasActionsFor(const std::string& armature) const;
    std::string _baseArmature;  // the description's own armature, whose actions are its root's
    std::string _look;          // the armature the display was built from (skin armature when worn)
    std::string _ladderState = LADDER_NO;
    int _descent = 0;
    bool _climbFresh = false;  // climbing began in this step
    bool _onTerrain = false;
    std::vector<std::weak_ptr<actor::Ladder>> _ladders;
    std::shared_ptr<actor::Ladder> _curLadder;
    std::vector<platform::physics::Contact> _contacts;  // reused every step
    std::shared_ptr<void> _grabCall;                    // the start-of-map ladder grab, pending
};

}  // namespace game::role
