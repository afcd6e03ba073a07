#pragma once
// One playable map scene: the physics space, the level, the roles with the hero, the story
// runner, the HUD and the camera. Its logic step runs at 60 steps a second, twice per frame
// when the display runs at 30.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/Limiter.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/physics/Space.hpp"
#include "platform/runtime/Validate.hpp"
#include "qxgame/core/IRunModel.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/display/KeyDisplayObject.hpp"

namespace qxgame::tmx {
class Map;
}

namespace qxgame::display {

class BaseRole;
class Actor;
class EventDisplay;
class Spoils;
class EffectDisplay;
class WorldState;
class HitNumer;
class BackgroundSprite;
class PhysicsDebugDraw;
class FeedbackPool;

struct WorldType {
    static inline const std::string PEACE = "peace";
    static inline const std::string ADVENTURE = "adventure";
};

class World : public KeyDisplayObject {
    MUDRIK_BINDABLE(World, "qxgame.display.World")
public:
    using DisplayPtr = std::shared_ptr<platform::display::DisplayObject>;

    // ---- Settings every world shares
    static inline double worldScale = 1.3;
    static inline int velocityIterations = 10;
    static inline int positionIterations = 10;
    static inline std::string defalutClass = "qxgame.display.World";

    // ---- Making, starting and ending: onInit builds the level, the roles, the HUD links and the
    // fade cover; discarded only marks the world, which its own step then tears down.
    World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    ~World() override;
    static void bind(platform::runtime::Binding<World>& b);
    void onInit() override;
    virtual void createRole(const std::vector<std::string>& roles) { _roleAssets = roles; }
    void createRoles();
    const std::vector<std::string>& loadRoles() const { return _roleAssets; }
    void onInitSpoils();
    virtual void mathIndex() {}
    void discarded() override;
    void dispose() override;
    const std::string& mapTarget() const { return _mapTarget; }
    const std::optional<std::string>& mapTargetNpcName() const { return _mapTargetNpcName; }
    const std::string& worldType() const { return _worldType; }
    const std::shared_ptr<tmx::Map>& map() const { return _map; }
    platform::physics::Space* physicsSpace() const { return _physicsSpace.get(); }

    // ---- State the story, the HUD and the scripts read and set
    double cameraPx = 0.5, cameraPy = 0.4;
    std::unique_ptr<core::PoltSystem> poltSystem;
    std::weak_ptr<platform::display::DisplayObject> founcDisplay;
    bool inFrame = false;
    bool isDiscarded = false;
    std::shared_ptr<core::IRunModel> runModel;
    void pushMessage(const platform::runtime::Value& data) {
        if (runModel) runModel->message(*this, data);
    }

    // ---- The logic step (the order of its phases is in World.cpp)
    // With an event when the frame called it, null for the repeated step.
    virtual void onFrameUpdate(platform::runtime::Event* e);
    bool isPause() const { return _isPause; }
    void pause() { _isPause = true; }
    void resume() { _isPause = false; }
    void addUpdateList(const std::shared_ptr<DisplayObjectContainer>& o) { _refs.push_back(o); }
    void removeUpdateList(const DisplayObjectContainer* o);
    void refreshPhysics();
    // Throws platform::runtime::ValidationError when the display tree below the world, its space
    // or a check of runtime::stepChecks(), marked at the step's start, finds a broken invariant;
    // run after every step where validation is compiled in.
    void validateStep(const platform::runtime::StepMarks& marks) const;

    // ---- Roles and the hero
    std::vector<std::shared_ptr<BaseRole>>& getRoleList() { return _roles; }
    std::vector<std::shared_ptr<BaseRole>>& roles() { return _roles; }
    const std::shared_ptr<BaseRole>& role() const { return _role; }
    void role(const std::shared_ptr<BaseRole>& r);
    void addRole(const std::shared_ptr<BaseRole>& r);
    void removeRole(BaseRole& r);
    void stopAllAction();
    void changeXYFormNpc(BaseRole& role, const std::optional<std::string>& name);
    virtual void onExpAdd(BaseRole& killed);

    // ---- Children and lookups: actors, event rectangles, effects, loot
    // Routes the child by its kind: actors and effects to the level, roles as roles, text
    // labels to the label layer, loot onto the loot list, anything else as a plain child.
    DisplayPtr addChild(DisplayPtr child);
    void remove(const platform::display::DisplayObject* o);
    std::shared_ptr<BaseRole> getRoleFormName(const std::string& name) const;
    std::shared_ptr<Actor> getActorFormName(const std::string& name) const;
    std::shared_ptr<EventDisplay> getEventFormName(const std::string& name) const;
    std::shared_ptr<BaseRole> getRoleFormPid(int pid) const;
    std::shared_ptr<EffectDisplay> getEffectFormPid(int pid) const;
    std::shared_ptr<EffectDisplay> getEffectFormName(const std::string& name,
                                                     const BaseRole* owner = nullptr) const;
    std::vector<std::shared_ptr<EffectDisplay>> getEffects() const;
    void filterEffectFormPid(const std::vector<int>& pids);
    const std::vector<std::shared_ptr<Spoils>>& spoils() const { return _spolis; }

    // ---- Keys and talking: keys reach the key displays, then the story or the hero's roles
    bool autoOn() const { return _isAuto; }
    void autoOn(bool on) { _isAuto = on; }
    void onDown(uint32_t key) override;
    void onUp(uint32_t key) override;
    void addKeyDisplay(const std::shared_ptr<KeyDisplayObject>& d) { _keyDict.push_back(d); }
    void removeKeyDisplay(const KeyDisplayObject* d);
    void clearKey() override {}
    void clearKeyLient() { KeyDisplayObject::clearKey(); }
    void lockAsk() { _lockAsk = true; }
    void unLockAsk() { _lockAsk = false; }
    bool isLockAsk() const;
    virtual std::shared_ptr<Actor> getCanMessageNpc();

    // ---- Camera, shaking and the visible rectangle
    void moveMap(double k);
    int centerX() const;
    int centerY() const;
    // Where a sound or a shake at (x, y) sits across the screen, from -1 (far left) to 1.
    double panAt(double x, double y) const;
    int vibrationSize() const { return static_cast<int>(_vibrationSize); }
    void vibrationSize(int v) {
        if (v > _vibrationSize) _vibrationSize = v;
    }
    double vibrationSizeExact() const { return _vibrationSize; }
    void mapVibrationTime(int t) {
        if (t > _mapVibrationTime) _mapVibrationTime = t;
    }
    int mapVibrationTimeLeft() const { return _mapVibrationTime; }
    void vibration(double pan);
    const Rectangle& drawRect() const { return _drawRect; }
    // The visible rectangle follows the camera once per drawing, before the level is drawn.
    void render(platform::render::Painter& painter) override;
    void updateDrawRect();

    // ---- The HUD, the backdrop and the layers over the level
    const std::shared_ptr<WorldState>& state() const { return _state; }
    virtual void addStateContent(const std::shared_ptr<WorldState>& state);
    void addBackgroundContent(const std::shared_ptr<BackgroundSprite>& bg);
    const std::shared_ptr<BackgroundSprite>& backgroundContent() const { return _gameBG; }
    const std::shared_ptr<HitNumer>& hitNumber() const { return _hit; }
    // The damage numbers and misses that have faded out, to be shown again.
    FeedbackPool& feedbackPool() { return *_feedbackPool; }
    bool hasFadeCover() const { return _q != nullptr; }
    const std::shared_ptr<platform::display::Sprite>& tipsLayer() const { return _tipsLayer; }
    const std::shared_ptr<PhysicsDebugDraw>& debugDraw() const { return _debugDraw; }

protected:
    virtual void onRoleCreate(int index, const std::string& id);
    platform::physics::PreContactOutcome preContact(const platform::physics::PreContact& c);
    void beginContact(const std::vector<platform::physics::Contact>& contacts);

    std::unique_ptr<platform::physics::Space> _physicsSpace;
    std::shared_ptr<tmx::Map> _map;
    std::shared_ptr<BaseRole> _role;
    std::vector<std::shared_ptr<BaseRole>> _keyRole;
    std::vector<std::shared_ptr<BaseRole>> _roles;
    bool _isPause = false;
    std::shared_ptr<WorldState> _state;
    std::shared_ptr<Actor> _messageTips;
    std::shared_ptr<PhysicsDebugDraw> _debugDraw;  // only with the physics debug switch
    // Scratch lists of the step, kept so that a step allocates nothing.
    std::vector<std::shared_ptr<platform::display::DisplayObject>> _stepKids;
    std::vector<platform::physics::Body*> _stepBodies;
    std::vector<std::shared_ptr<BaseRole>> _stepRoles;  // live after a step; nothing leaves during the copy
    std::shared_ptr<Actor> _messageNpc;
    std::shared_ptr<platform::display::Sprite> _tipsLayer;
    std::string _mapTarget;
    std::optional<std::string> _mapTargetNpcName;
    std::shared_ptr<platform::display::Quad> _q;
    std::shared_ptr<BackgroundSprite> _gameBG;
    std::shared_ptr<HitNumer> _hit;
    std::unique_ptr<FeedbackPool> _feedbackPool;
    int _spolispid = 0;
    std::vector<std::shared_ptr<Spoils>> _spolis;
    platform::anim::Limiter _sfps{1};
    std::vector<std::shared_ptr<DisplayObjectContainer>> _refs;
    bool _isAuto = true;
    int _mapVibrationTime = 0;
    bool _lockAsk = false;
    std::vector<std::weak_ptr<KeyDisplayObject>> _keyDict;
    double _vibrationSize = 6;
    Rectangle _drawRect;
    std::string _worldType = WorldType::ADVENTURE;
    std::vector<std::string> _roleAssets;

private:
    // The phases of onFrameUpdate, in the step's order.
    void stepTalkTip();
    void stepUpdateList();
    void stepFadeCover();
    void stepChildren();
    void stepOncePerSecond();
    void stepStoryAndCamera();
    void stepAfter();
};

// Registers the framework's display classes in the class registry.
void registerDisplayClasses();

}  // namespace qxgame::display
