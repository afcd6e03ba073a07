#pragma once
// A fighting character: the action machine over its description's actions, its own jump arc
// and ground test, keys and skills, its bodies and its animation ticker. Only the two drawing
// kinds (SpriteRole, DragonRole) are built; they step the frames.
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/Limiter.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/display/RefRole.hpp"

namespace pugi {
class xml_document;
}
namespace platform::display {
class FragmentFilter;
}
namespace qxgame::data {
struct BeHitData;
class RoleFrameGroup;
class RoleXMLData;
}  // namespace qxgame::data

namespace qxgame::display {

class World;
class EffectDisplay;

// What a role asks of its AI runner once a step.
class RoleAi {
public:
    virtual ~RoleAi() = default;
    virtual void onUpdate() = 0;
    virtual void clear() {}
};

class BaseRole : public RefRole {
    MUDRIK_BINDABLE(BaseRole, "qxgame.display.BaseRole")
public:
    // The registered classes the framework builds roles with.
    static inline std::string defalutSpriteRoleClass = "qxgame.display.SpriteRole";
    static inline std::string defalutDragonRoleClass = "qxgame.display.DragonRole";
    static inline const std::string LEFT = "left", RIGHT = "right", WAIT = "wait";
    // Builds the AI runner of a role on an AI document; the AI layer installs it.
    using AiFactory = std::function<std::shared_ptr<RoleAi>(BaseRole&, std::shared_ptr<pugi::xml_document>)>;
    static inline AiFactory aiFactory;

    ~BaseRole() override;
    static void bind(platform::runtime::Binding<BaseRole>& b);

    std::shared_ptr<data::RoleAttributeData> attribute;
    int troopid = -1;
    int pid = 0;
    int id = -1;  // index in the map's character list; -1 when the map did not place it
    bool ai = true;
    bool god = false;
    bool isFlip = false;  // the picture is drawn mirrored; applied at the next drawn frame or by flip()
    double contentScale = 1;
    void flip(bool v) {
        isFlip = v;
        mirrorDisplay();
    }
    // The area the AI keeps the role in.
    std::optional<platform::display::Rectangle> liveRect;
    // Copies the bounds of the world's event rectangle of that name; no such rectangle keeps it.
    void liveRectEvent(const std::string& name);
    // An optional bar over the role, stepped in every role step.
    std::shared_ptr<DisplayObjectContainer> minihp;

    // Movement state the world also reads and writes.
    int jumpMath = 0;  // above 0 while rising, below 0 while falling
    int jumpTolerance = 0;
    double lastTimeX = 0;  // the kept air speed
    int maxTimeX = 0;      // its cap
    std::string mapHitType;
    std::string isAllowUnJumpAction;
    platform::physics::Vec2 hitMapPoint;
    std::vector<std::shared_ptr<Body>> abody;

    // Facing times content scale: what the bodies and the frame offsets are scaled by.
    double roleScaleX() const { return (scaleX() < 0 ? -1 : 1) * contentScale; }
    double roleScaleY() const { return contentScale; }
    double currentScaleX() const { return isFlip ? -roleScaleX() : roleScaleX(); }
    double currentScaleY() const { return roleScaleY(); }
    void face(bool left) { setScaleX(left ? -std::abs(scaleX()) : std::abs(scaleX())); }

    // Actions.
    const std::string& actionName() const { return _actionName; }
    void actionName(const std::string& n) { setActionName(n); }
    virtual void action(const std::string& name);
    void runLockAction(const std::string& name, bool canBreak = false);
    void breakAction();
    void tryBreakLock();
    void canBreakAction(bool v) { _canBreak = v; }
    virtual void go(int frame);
    int currentFrame() const { return _frame; }
    void currentFrame(int i);
    bool inFrame(const std::string& name, int frame);
    void play() { _isPlay = true; }
    void stop() { _isPlay = false; }
    bool isPlay() const { return _isPlay; }
    bool isLock() const { return _lock; }
    void isLock(bool on) { _lock = on; }  // no input moves a locked role
    bool isInjured() const;
    virtual bool hasAction(const std::string& name) const;
    data::RoleFrameGroup* currentGroup() const;
    bool isStopEvent() const;
    virtual int currentActionLegnth() const;
    std::string identification() const;
    int fps() const { return static_cast<int>(_fps.rate()); }
    const std::unique_ptr<data::RoleXMLData>& roleXmlData() const { return _roleXmlData; }
    void setAi(std::shared_ptr<RoleAi> a) { _ai = std::move(a); }
    const std::shared_ptr<RoleAi>& getAi() const { return _ai; }
    void applyAttridute(std::shared_ptr<data::RoleAttributeData> attr);
    virtual void restoreHP(double share);
    int hp() const { return attribute ? attribute->hp() : 0; }
    virtual platform::display::DisplayObject* display() const { return nullptr; }
    struct State {
        std::string actionName;
        int beHitCount = 0;
    };
    State copyState() const { return {_actionName, beHitCount}; }
    int exp() const;  // the experience a kill of this role is worth
    // The main body rests on that body.
    bool isTop(const Body& other) const;
    void addBuff(std::shared_ptr<buff::BuffRef> b, int maxCount = 1, bool clear = false);
    template <class T>
    std::shared_ptr<T> hasBuff() const {
        return attribute ? attribute->hasBuff<T>() : nullptr;
    }
    // By registered class name, derived classes included.
    std::shared_ptr<buff::BuffRef> hasBuff(const std::string& className) const;

    // Combat state the movement reads; hits set it.
    int straight = 0;
    double beHitX = 0, beHitY = 0;
    bool blow = false, blow2 = false;
    int blowTime = 0, hitPause = 0;
    int cardFrame = 0;
    int beHitCount = 0;
    void golden(int steps) { _golden = steps; }
    int golden() const { return _golden; }
    virtual void clearDebuffMove();

    // Movement.
    virtual void onMove() override;
    void debuffMove();
    virtual void xMove(double v);
    virtual void jump(int height = -1, bool force = false, bool effect = false);
    virtual void jumped() {}
    virtual void unJump(bool unlock = false);
    void jumpOff();
    virtual bool isJump() const;
    bool isHitMap();
    virtual platform::physics::Vec2 getCurrentMoveSpeedPoint() const;
    bool isHitMapGoOn() const;
    bool isMoveing() const { return _isMoveing; }
    void jumpBoolean(bool v) { _jumpBoolean = v; }
    bool jumpBoolean() const { return _jumpBoolean; }
    void canJumpHit(bool v) { _jumpHit = !v; }
    int jumpPause() const { return _jumpPause; }
    virtual void onJumpEffect();
    virtual void onHitGroundEffect();
    virtual void onFallGroundEffect();

    // Keys and skills.
    void onDown(uint32_t key) override;
    void onUp(uint32_t key) override;
    void move(const std::string& dir);
    void overDown();
    virtual void playSkill(const std::string& name);
    void playSkillFormKey(const std::string& key);
    bool cheakCanPlay(const std::string& key) const;
    double getCD(const std::string& name) const;
    std::optional<std::string> getActionNameFromKey(const std::string& key) const;
    bool isHitKey() const { return _keyHitMath > 0; }
    int keyHitMath() const { return _keyHitMath; }
    int mandatorySkill = 1;
    int maxMandatorySkill = 1;
    bool left() const { return _left; }
    bool right() const { return _right; }
    bool down() const { return _down; }
    bool up() const { return _up; }

    // Bodies.
    void createBody(const std::vector<Vec2>& vertices, std::optional<BodyType> type = std::nullopt) override;
    void createBodyVec(const std::vector<Vec2>& vertices);
    const std::shared_ptr<Body>& dbody() const { return _dbody; }
    const std::shared_ptr<Body>& hurtBody() const { return _hurtBody; }
    std::shared_ptr<Body> hitBody() const { return _hurtBody ? _hurtBody : _body; }
    platform::physics::Material createMaterial() override { return {0, 1, 1, 1}; }
    void setX(double v) override;
    void setY(double v) override;

    // The step and its hooks.
    void onInit() override;
    void setFogSprite(std::shared_ptr<FogSprite> fog) override;  // the light sits at the role's chest
    void onFrame() override;
    void draw(bool force = false) override;
    void onChange() override;
    void onSUpdate() override;
    virtual void aiFunc();
    virtual void onMoved();
    virtual void onDraw() {}
    virtual void onBreakAction(const std::string&) {}
    void dispose() override;
    void discarded() override;

    // ---- Combat: hits, damage, death and hate ----
    // The class of the floating damage numbers; the game installs its own.
    static inline std::string feedbackType = "qxgame.display.NumberFeedback";
    static inline const std::string missFeedbackType = "qxgame.display.MissFeedback";
    int hit = 0;  // hits landed; the combo counter shows the hero's and resets it
    struct HateEntry {
        std::weak_ptr<BaseRole> role;
        int value = 0;
    };

    virtual void onAttack();
    virtual void hitDataBuff(data::BeHitData&) {}
    // Receives one hit. The record is the attack's shared one: the rules work on a copy and
    // hand back only the rolls (lastIsHit, isCrit) that the attacker reads.
    virtual void onBeHit(data::BeHitData& record);
    virtual void onHitEnemy(data::BeHitData&, BaseRole&) {}
    virtual void onMiss(data::BeHitData& record);
    virtual std::shared_ptr<EffectDisplay> onHitEffect(const data::BeHitData& record, const Point& at);
    std::shared_ptr<EffectDisplay> createHitEffect(const std::string& name, const data::BeHitData& record,
                                                   const Point& at);
    // Takes hp and shows the number; also the way in for damage that comes from no hit.
    virtual void hurtNumber(int hurt, const data::BeHitData* record, const Point& at);
    virtual void onDefenseEffect();
    virtual bool isDefense() const;
    bool isRightInFront(const BaseRole& other) const;
    virtual bool isGod() const;
    // Stiffness through the armour points: while any are left a hit only spends one.
    void setStraight(int steps);
    void goldenTime(double seconds);
    void hate(const std::shared_ptr<BaseRole>& role, bool noadd = false);
    std::shared_ptr<BaseRole> getHateRole();
    int getHateValue(const BaseRole& role) const;
    void clearHate() { _hateDict.clear(); }
    const std::vector<HateEntry>& getHateDict() const { return _hateDict; }
    virtual void buildSpoils(const std::vector<std::string>& names);
    virtual void dieEffect();
    void playDieSound();
    virtual std::string hitEffectName() const;
    std::optional<std::string> beHitEffectName() const;
    void beHitEffectName(std::optional<std::string> name);
    bool isDie() const { return _isDie; }
    void onFrameAfter() override;
    // An effect the hit rules put (dealing no hits), not yet in a world; none while its atlas
    // is not loaded.
    static std::shared_ptr<EffectDisplay> makeEffect(const std::string& name,
                                                     const std::shared_ptr<BaseRole>& owner, double scaleX,
                                                     double scaleY);
    // ---- end of Combat ----

    // Points the bodies, the hit data and the attribute set at this role; a constructor runs
    // before any shared pointer owns the role, so this waits for the first add or step.
    void bindRefs();

protected:
    // Only the two kinds can make one: a role of any other class cannot be built.
    class KindKey {
        KindKey() = default;
        friend class SpriteRole;
        friend class DragonRole;
    };

    BaseRole(KindKey, const std::string& roleTarget, int x, int y, const std::shared_ptr<World>& world,
             int fps = 24, double scale = 1, int troop = -1,
             std::shared_ptr<data::RoleAttributeData> attr = nullptr);
    // A role without a description: a bare body with plain held keys that the world steps
    // like any display. The world's and the story runner's tests use it.
    BaseRole();
    virtual void onShapeChange();
    virtual void onActionChange();
    virtual void onAttributeChange();
    // Shows the display mirrored while isFlip is set; the kinds place their picture.
    virtual void mirrorDisplay() {}
    void mandatoryAction();
    bool countsDoubleWindow() const override { return true; }
    // Combat.
    virtual void onDie(const data::BeHitData* record);
    void clearFight();
    static void bindFight(platform::runtime::Binding<BaseRole>& b);
    friend void registerRoleClasses();
    static void installFightHooks();

    std::string _actionName = "待机";
    bool _injuredAction = false;  // the action is a hurt, a flight or a fall: read many times a step
    int _frame = 0;
    int _lastFrame = -1;
    bool _lock = false;
    bool _canBreak = false;
    bool _actionChange = false;
    bool _isPlay = true;
    platform::anim::Limiter _fps{24};
    std::unique_ptr<data::RoleXMLData> _roleXmlData;
    std::shared_ptr<RoleAi> _ai;
    std::shared_ptr<pugi::xml_document> _aiDoc;  // the runner is built on it once the role is owned
    std::shared_ptr<Body> _dbody, _hurtBody;
    int _golden = 0;

    bool _left = false, _right = false, _up = false, _down = false;
    int _keyHitMath = 0;

    bool _jumpBoolean = false;
    int _jumpPause = 0;
    bool _jumpHit = false;
    std::optional<platform::physics::Vec2> _actionPoint;
    double _oldX = 0, _oldY = 0;
    int _testCount = 0;
    bool _isMoveing = false;
    bool _landRequest = false;
    // Reused by the ground test so that moving allocates nothing.
    std::vector<platform::physics::Contact> _contactScratch;
    std::vector<std::shared_ptr<Body>> _probeScratch;
    std::vector<std::shared_ptr<Body>> _attackScratch;  // the attack pass's overlap list, kept

private:
    // Every change of _actionName goes through here, which keeps _injuredAction with it.
    void setActionName(const std::string& name);
    // Combat.
    void receiveHit(data::BeHitData& h);
    std::vector<HateEntry> _hateDict;
    bool _isDie = false;
    std::shared_ptr<platform::display::FragmentFilter> _dieFilter;
};

// Registers the two role kinds and names them in the role loader's class slots.
void registerRoleClasses();

}  // namespace qxgame::display
