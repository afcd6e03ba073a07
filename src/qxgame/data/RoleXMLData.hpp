#pragma once
// A role's runtime of its description: turns the current action and frame into a picture,
// spawned effects, sounds, shakes and the attack body with its hit data, and answers the role
// core's questions about actions.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/display/Image.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/physics/Body.hpp"
#include "qxgame/data/BeHitData.hpp"
#include "qxgame/data/RoleFrameGroup.hpp"

namespace qxgame::display {
class BaseRole;
}

namespace qxgame::data {

class RoleXMLData {
public:
    using Vec2 = platform::physics::Vec2;
    // Builds one effect of a frame: (class, effect name, effect object, role, scaleX, scaleY).
    // The effect layer installs it; while unset, frames spawn nothing.
    using EffectSpawner = std::function<void(const std::string& cls, const std::string& name,
                                             const platform::runtime::Value& data, display::BaseRole& role,
                                             double scaleX, double scaleY)>;
    static inline EffectSpawner spawnEffect;

    RoleXMLData(display::BaseRole& role, std::shared_ptr<pugi::xml_document> xml);

    std::string targetName;
    std::shared_ptr<RoleFrameGroupActions> roleFrameGroupActions;
    std::shared_ptr<pugi::xml_document> targetXML;
    std::optional<std::vector<Vec2>> bodyVec;
    const RoleFrame* currentRoleFrame = nullptr;
    std::shared_ptr<BeHitData> hitData;
    bool fight = false;
    int live = 0;
    int interval = 0, fightInterval = 0;
    std::optional<std::string> beHitEffect;
    std::string dieSoundName;

    void parsingAction(const std::string& target);
    RoleFrameGroup* getGroupAt(const std::string& action) const;
    bool hasAction(const std::string& action) const { return getGroupAt(action) != nullptr; }
    int getActionLength(const std::string& action) const;
    const RoleFrame* getFrameAt(const std::string& action, int index) const;
    bool ifStopTag(const std::string& action, int index) const;
    std::optional<Vec2> getMoveSpeed(const std::string& action, int index, int rate) const;
    RoleFrameGroup* getFrameGroupFromKey(const std::string& key) const;
    void updateActionTexture(const std::string& action, int index, platform::display::Image* image = nullptr,
                             platform::display::Texture* texture = nullptr);
    void onFrame();
    std::shared_ptr<platform::physics::Body> hitBody() const { return fight ? _body : nullptr; }
    const std::shared_ptr<platform::physics::Body>& currentHitBody() const { return _body; }
    void hited() { fight = false; }
    void clearBody();
    std::string hitEffectName() const { return _hitEffectName.empty() ? "fistHit" : _hitEffectName; }
    // The sound a frame names: cut before the first "." and after the first "/".
    static std::string soundNameOf(const std::string& soundName);
    void playSound(const RoleFrame& frame, const std::string& action, int x, int y);
    void playDieSound();
    void parsingEffects(const std::vector<platform::runtime::Value>& effects);
    void updateBody(const RoleFrame& frame);
    // Builds the attack body of every frame at this scale and its mirror ahead of the swings, so
    // that a fight's first blows build nothing.
    void prepareAttackBodies(double scaleX, double scaleY);
    const std::shared_ptr<pugi::xml_document>& xml() const { return _xml; }
    double px() const { return _px; }
    double py() const { return _py; }
    const std::shared_ptr<platform::display::TextureAtlas>& atlas() const { return _atlas; }
    void clear();

private:
    void attackStep(const RoleFrame& frame);
    std::shared_ptr<pugi::xml_document> _xml;
    display::BaseRole* _role;
    double _px = 0, _py = 0;
    std::shared_ptr<platform::display::TextureAtlas> _atlas;
    std::shared_ptr<platform::physics::Body> _body;
    // Attack bodies by outline and scale, each decomposed and built once: a role swings the
    // same few frames again and again, facing one way or the other. Out of the space between uses.
    struct AttackBody {
        std::vector<Vec2> outline;
        double scaleX, scaleY;
        std::shared_ptr<platform::physics::Body> body;
    };
    std::vector<AttackBody> _attackBodies;
    static constexpr size_t kKeptAttackBodies = 48;
    // The scales at which every outline of these actions is built.
    const RoleFrameGroupActions* _preparedFor = nullptr;
    std::vector<std::pair<double, double>> _preparedScales;
    std::shared_ptr<platform::physics::Body> attackBody(const std::vector<Vec2>& outline, double sx,
                                                        double sy);
    std::shared_ptr<platform::physics::Body> findAttackBody(const std::vector<Vec2>& outline, double sx,
                                                            double sy) const;
    std::shared_ptr<platform::physics::Body> buildAttackBody(const std::vector<Vec2>& outline, double sx,
                                                             double sy, bool quiet);
    std::string _hitEffectName;
    // The last group asked for by name: a step asks for the current action's several times, and
    // the map's compares of long action names were a tenth of a role's step.
    mutable std::shared_ptr<RoleFrameGroupActions> _lastActions;
    mutable std::string _lastAction;
    mutable std::shared_ptr<RoleFrameGroup> _lastGroup;
};

}  // namespace qxgame::data
