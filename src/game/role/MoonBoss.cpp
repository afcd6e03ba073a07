/*
 * Runs a flying boss through phases that hand over to one another by flags. onFrame works through
 * them in a fixed order: normal skills, the rise and barrage at health thresholds, the descent,
 * the knife scene, the aura, the bomb run and the bombs waiting to appear. The rise and the bomb
 * run switch ai off, and it returns when the boss is back near _orgPosY. _onHitFlag tells onBeHit
 * whether hits count, so a phase that clears it relies on a later step to set it again.
 */
#include "game/role/MoonBoss.hpp"

#include "game/data/Game.hpp"
#include "game/data/KillCountData.hpp"
#include "game/role/MonsterSupport.hpp"
#include "game/role/MooncakeBomb.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/Trace.hpp"
#include "platform/skeleton/ArmatureDisplay.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/display/World.hpp"

namespace game::role {

using game::data::Game;
using qxgame::core::DataCore;

namespace {

constexpr int kKnifeSteps = 120;  // 2 s
constexpr int kBombDelay = 30;    // 0.5 s

double stageWidth() {
    auto* s = platform::display::Stage::current();
    return s ? static_cast<int>(s->stageWidth()) : 0;
}

}  // namespace

MoonBoss::MoonBoss(const std::string& roleTarget, int x, int y,
                   const std::shared_ptr<qxgame::display::World>& world, int fps, double scale, int troop,
                   std::shared_ptr<qxgame::data::RoleAttributeData> attr)
    : FlyRole(roleTarget, x, y, world, fps, scale, troop, std::move(attr)) {
    isBoss = true;
    // The spawn point serves as centre and reach, so a boss placed further right and lower notices
    // foes from further away.
    hateAround(*this, world, x, y);
}

void MoonBoss::onInit() {
    FlyRole::onInit();
    // The home height, from which the rise and both descents are measured; smaller values are
    // higher up.
    _orgPosY = posy();
}

void MoonBoss::onBeHit(qxgame::data::BeHitData& record) {
    // Drops hits while a phase has the flag cleared; damage through hurt is not stopped here.
    if (_onHitFlag) FlyRole::onBeHit(record);
}

void MoonBoss::onFrame() {
    FlyRole::onFrame();
    if (disposed() || !attribute) return;
    ++_saikaCount;
    double hpmax = attribute->hpmax();
    _sklNmae = hp() > hpmax / 2 ? "重击" : "冲刺";
    // The heavy skill.
    if (ai) {
        // Counts while ai is on. An injured boss keeps the counter above 600, so the skill comes
        // as soon as it has recovered.
        if (_normalSkl > 600 && !isInjured()) {
            playSkill(_sklNmae);
            _normalSkl = 0;
        }
        ++_normalSkl;
    }
    // Rise to a barrage at every fifth lost.
    if (hpmax > 0 && (hpmax - hp()) / hpmax * 10 >= _sklFlag && !bombRun()) {
        // The test above works in tenths lost: with hpmax 1000, a _sklFlag of 4 is met at 600 hp.
        // The flag then grows by 2, so the next rise waits for 400 hp.
        _onHitFlag = false;
        posy(posy() - 1);
        move("");
        ai = false;
        if (posy() <= _orgPosY - 320) {
            _sklSwitch = true;
            _sklFlag += 2;
            // Hits must count again at the top, because the barrage ends only through lost hp.
            _onHitFlag = true;
            _sklHp = hp();
        }
    }
    // The barrage, until another 5 % is lost.
    if (_sklSwitch && !isLock() && !bombRun()) {
        if (_saikaCount % 50 == 0) playSkill("丢五仁");
        // Measured from the hp at the top of the rise: with hpmax 1000, more than 50 has to be
        // lost.
        if (_sklHp - hp() > hpmax * 0.05) {
            _sklSwitch = false;
            _resetFlag = true;
        }
    }
    // Back home.
    if (_resetFlag) {
        posy(posy() + 2);
        _onHitFlag = false;
        // Stopping within 10 of home is enough; ai and hits come back together.
        if (posy() >= _orgPosY - 10) {
            _resetFlag = false;
            ai = true;
            _onHitFlag = true;
        }
    }
    knifePlant();
    aura();
    // The bomb-run timer.
    if (ai) ++flytime;
    // flytime grows only while ai is on, so a barrage delays the bomb run instead of overlapping
    // it.
    if (flytime > 1200 && !_sklSwitch && ai) {
        isFly = true;
        move("");
        ai = false;
    }
    bombRunStep();
    // Bombs appear half a second after they were dropped, where the boss is then.
    for (auto it = _pending.begin(); it != _pending.end();) {
        // erase already returns the next entry, so the iterator is advanced only for bombs that
        // are still waiting.
        if (--it->first > 0) {
            ++it;
            continue;
        }
        // Keeps the bomb alive past the erase that removes its entry from the queue.
        auto bomb = it->second;
        it = _pending.erase(it);
        if (auto w = world.lock()) {
            bomb->setX(x());
            bomb->setY(y());
            bomb->isHurt = false;
            bomb->bombAfterTime = 5;
            w->addChild(bomb);
        }
    }
}

void MoonBoss::knifePlant() {
    if (_halfAt < 0) {
        if (!attribute || hp() >= attribute->hpmax() / 2.0) return;
        // Remembers the step at which hp first fell below half; healing later doesn't restart the
        // scene.
        _halfAt = _saikaCount;
    }
    int since = _saikaCount - _halfAt;
    if (since < kKnifeSteps) {
        playSkill("把刀插地上");
        return;
    }
    if (!_mkRole) return;
    // Cleared before the attempt, so a failed change of look isn't tried again on each step.
    _mkRole = false;
    // Its files come with the boss's description, which parses only the boss's own set.
    if (!DataCore::hasDragon("mkboss2")) DataCore::parsingDragonAessets("mkboss2");
    // Checked again because parsing may not have produced the data.
    if (!DataCore::hasDragon("mkboss2")) {
        platform::runtime::trace("骨骼数据缺失，跳过：mkboss2");
        return;
    }
    try {
        createRole("mkboss2");
        if (auto& d = dragonDisplay()) d->setScaleX(-1);
    } catch (const qxgame::debug::QXError& e) {
        platform::runtime::trace(std::string("mkboss2: ") + e.what());
    }
}

void MoonBoss::aura() {
    if (!attribute) return;
    if (_effCount == -1 && hp() < attribute->hpmax() * 0.3) {
        // Leaving -1 makes the set-up run once, even if the atlas turns out to be missing.
        _effCount = 0;
        _auraAtlas = DataCore::getTextureAtlas("mkboss_fx8");
        if (_auraAtlas) _auraFrames = _auraAtlas->getNames();
        auto w = world.lock();
        if (_auraFrames.empty() || !w) {
            platform::runtime::trace("特效资源缺失，跳过：mkboss_fx8");
        } else {
            _eff = platform::display::Image::create(_auraAtlas->getTexture(_auraFrames[0]));
            _eff->setPivotX(_eff->width() / 2);
            _eff->setPivotY(_eff->height() / 2);
            // Index 0 puts the aura behind the world's other children.
            w->addChildAt(_eff, 0);
        }
    }
    if (!_eff) return;
    // Follows the kill count and not this boss's hp, so an earlier recorded kill removes the aura
    // too.
    if (Game::killData && Game::killData->getCount("boss_mooncake") > 0) {
        _eff->removeFromParent(true);
        _eff.reset();
        return;
    }
    _eff->setX(x());
    _eff->setY(y() - 80);
    if (_auraPace.due()) {
        // The frame list can't be empty here, since _eff is created only when it has names.
        _auraFrame = (_auraFrame + 1) % _auraFrames.size();
        _eff->setTexture(_auraAtlas->getTexture(_auraFrames[_auraFrame]));
    }
}

void MoonBoss::bombRunStep() {
    double sw = stageWidth();
    if (isFly) {
        _onHitFlag = false;
        posy(posy() - 2);
        if (posy() <= 600) {
            isFly = false;
            // The nearer half decides the direction, which gives the longer way: from the left
            // half the boss sweeps right.
            if (x() <= sw / 2)
                isLeft = true;
            else
                isRight = true;
        }
        return;
    }
    if (isLeft) {
        _onHitFlag = false;
        // The position before the move is kept so that the sweep can tell which marks were crossed
        // in this step.
        double from = x();
        if (from <= sw) posx(posx() + 2);
        if (x() >= sw) {
            spwanFlower();
            isLeft = false;
            isdown = true;
            // Restarts the wait, or the next run would begin as soon as ai is back.
            flytime = 0;
        } else {
            sweepRight(from, x(), sw);
        }
        return;
    }
    if (isRight) {
        _onHitFlag = false;
        double from = x();
        if (from >= 0) posx(posx() - 2);
        // The leftward sweep ends at 0.4 of the stage, with a last bomb there, which is why
        // sweepLeft has no 0.4 mark.
        if (x() <= 0.4 * sw) {
            spwanFlower();
            isRight = false;
            isdown = true;
            flytime = 0;
        } else {
            sweepLeft(from, x(), sw);
        }
        return;
    }
    if (isdown) {
        _onHitFlag = false;
        posy(posy() + 2);
        if (posy() >= _orgPosY - 10) {
            isdown = false;
            _onHitFlag = true;
            ai = true;
        }
    }
}

void MoonBoss::sweepRight(double from, double to, double sw) {
    // A mark counts when the step passes or lands on it: on a stage 1000 wide, moving from 399 to
    // 401 drops one bomb at 400. Marks behind the starting point are left out.
    for (double f : {0.4, 0.5, 0.6, 0.7, 0.8})
        if (from < f * sw && to >= f * sw) spwanFlower();
}

void MoonBoss::sweepLeft(double from, double to, double sw) {
    for (double f : {1.0, 0.8, 0.7, 0.6, 0.5})
        if (from > f * sw && to <= f * sw) spwanFlower();
}

void MoonBoss::spwanFlower() {
    playSkill("月饼散花");
    // The bomb is made now but gets its position when the delay in onFrame ends.
    _pending.emplace_back(kBombDelay, std::make_shared<MooncakeBomb>());
}

void MoonBoss::dispose() {
    _pending.clear();
    // The aura is a child of the world, not of the boss, so it has to be removed separately.
    if (_eff) _eff->removeFromParent(true);
    _eff.reset();
    FlyRole::dispose();
}

}  // namespace game::role
