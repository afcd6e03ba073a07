#pragma once
// The game's skeletal role: monsters, bosses, role-shaped NPCs and the hero. On the framework's
// skeletal role it adds the monster table's attributes and name, kill counts, die sounds and
// table drops, invulnerable steps with a blink, beat-back recovery, a quest marker, the buff
// icons of the HUD, the game's action mapping and dormancy far from the hero.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.hpp"
#include "qxgame/display/DragonRole.hpp"

namespace game::role {

class GameRole : public qxgame::display::DragonRole {
    MUDRIK_BINDABLE(GameRole, "game.role.GameRole")
public:
    GameRole(const std::string& roleTarget, int x, int y,
             const std::shared_ptr<qxgame::display::World>& world, int fps = 24, double scale = 1,
             int troop = -1, std::shared_ptr<qxgame::data::RoleAttributeData> attr = nullptr);
    static void bind(platform::runtime::Binding<GameRole>& b);

    // ---- state others read and set ----
    double moveSpeedScale = 1;  // on the role's own sideways moves; below 0.75 a walk shows "行走"
    bool isBoss = false;        // a boss never goes dormant
    std::string taskState;      // the quest-marker state last set
    std::shared_ptr<platform::display::Image> taskTag;
    std::string nickName;  // from the monster table; the enemy bar shows it

    // ---- invulnerability ----
    void godNumber(int steps) { _god = steps; }
    int godNumber() const { return _god; }
    bool isGod() const override;
    void enterGod() { _god = 16; }

    // ---- the step and keys ----
    void onInit() override;
    void onFrame() override;
    void onDown(uint32_t key) override;
    void onMove() override;
    void xMove(double v) override;
    void action(const std::string& name) override;
    void aiFunc() override;
    void onDraw() override;
    void draw(bool force = false) override;
    // Near the hero: a boss, or within two stage widths and heights of it.
    bool isNear() const;

    // ---- fighting ----
    bool isDefense() const override { return false; }
    // Damage from no hit (bombs, hazards, dishes): nothing while invulnerable.
    virtual void hurt(int damage);
    void playSkill(const std::string& name) override;
    std::string hitEffectName() const override { return "injured_effect"; }
    void buildSpoils(const std::vector<std::string>&) override {}
    void onBeHit(qxgame::data::BeHitData& record) override { DragonRole::onBeHit(record); }
    void playMonsterDieSound();
    static bool isShowVideoAd();

    // ---- table values ----
    void setAttr();
    void setTaskTag(const std::string& tag = "");

    // ---- bodies ----
    void createBody(const std::vector<qxgame::display::Vec2>& vertices,
                    std::optional<qxgame::display::BodyType> type = std::nullopt) override;
    // One more rectangle on the body, f of the display's size, its bottom h above the feet.
    void changebody(double f, double h);

    // ---- buffs the HUD lists ----
    struct BuffIcon {
        std::string icon, name;
        std::shared_ptr<qxgame::buff::BuffRef> buff;
    };
    std::vector<BuffIcon> getBuffs() const;
    static std::string getBuffIconKey(const std::string& name = "");

    // Whether the mirrored rules apply: every role but the hero's ids.
    static bool isHeroId(const std::string& id);
    bool isClimb() const { return _isClimb; }
    bool isPushingBox() const { return isPushBox; }
    int beatBackCount() const { return _beatBackCount; }

protected:
    void onDie(const qxgame::data::BeHitData* record) override;
    static void playSound(const std::string& name);
    bool isPushBox = false;
    bool _isClimb = false;

private:
    void bobTag();
    void faceTag();
    void recoverBeatBack();
    double _tagOffset = 0, _tagSpeed = -0.1;
    bool _beatBackRecover = false;
    int _beatBackCount = 0;
    int _god = 0;
    bool _dormant = false;  // hidden by distance (not by the camera's culling)
};

}  // namespace game::role
