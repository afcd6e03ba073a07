#pragma once
// The mooncake boss, a flyer. Each step, in order: its heavy skill every 601 steps with AI on;
// a rise 320 px up into a barrage at each fifth of its hit points lost, and the return home
// once it has lost another 5 % there; the knife plant and the "mkboss2" armature once below
// half; the aura below 30 %; and every 1200 steps with AI on a bomb run across the arena.
// It takes no hits while rising, returning or on a bomb run.
#include <memory>
#include <string>
#include <vector>

#include "game/role/FlyRole.hpp"
#include "platform/anim/Limiter.hpp"

namespace platform::display {
class Image;
class TextureAtlas;
}  // namespace platform::display

namespace game::role {

class MooncakeBomb;

class MoonBoss : public FlyRole {
    MUDRIK_BINDABLE(MoonBoss, "game.role.MoonBoss")
public:
    MoonBoss(const std::string& roleTarget, int x, int y,
             const std::shared_ptr<qxgame::display::World>& world, int fps = 24, double scale = 1,
             int troop = -1, std::shared_ptr<qxgame::data::RoleAttributeData> attr = nullptr);
    static void bind(platform::runtime::Binding<MoonBoss>& b) { b.inherit<FlyRole>(); }

    std::string _sklNmae = "重击";
    int _normalSkl = 0;   // steps with AI on since the last heavy skill
    int _saikaCount = 0;  // steps since creation
    int _orgPosY = 0;     // home height
    bool _onHitFlag = true;
    int _sklFlag = 2;  // next barrage threshold, tenths of hpmax lost
    bool _sklSwitch = false;
    double _sklHp = 0;
    bool _resetFlag = false;
    bool _mkRole = true;  // the knife plant is still to come
    int _effCount = -1;   // aura: -1 not yet, 1 to be shown, 0 shown
    std::shared_ptr<platform::display::Image> _eff;
    int flytime = 0;
    bool isFly = false, isLeft = false, isRight = false, isdown = false;

    void onInit() override;
    void onFrame() override;
    void onBeHit(qxgame::data::BeHitData& record) override;
    void dispose() override;
    // Drops one bomb: it appears under the boss half a second later.
    void spwanFlower();
    bool bombRun() const { return isFly || isLeft || isRight || isdown; }

private:
    void knifePlant();
    void aura();
    void bombRunStep();
    void sweepRight(double from, double to, double stage);
    void sweepLeft(double from, double to, double stage);
    int _halfAt = -1;  // _saikaCount when hit points first fell below half
    std::vector<std::pair<int, std::shared_ptr<MooncakeBomb>>> _pending;  // steps left, bomb
    std::shared_ptr<platform::display::TextureAtlas> _auraAtlas;
    std::vector<std::string> _auraFrames;
    size_t _auraFrame = 0;
    platform::anim::Limiter _auraPace{24};
};

}  // namespace game::role
