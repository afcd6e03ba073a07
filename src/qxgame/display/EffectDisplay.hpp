#pragma once
// A short-lived animated picture in the world, usually owned by a role: plays its atlas's
// frames, moves by its own speeds or follows its owner, strikes with timed hit polygons, keeps
// re-hit windows and hit-stop, may stretch into a beam, loops for a set time and fades out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/Limiter.hpp"
#include "platform/display/Image.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Value.hpp"
#include "qxgame/data/BeHitData.hpp"
#include "qxgame/display/BodyDisplayObject.hpp"

namespace qxgame::data {
class SkillXMLData;
struct SkillFrame;
}  // namespace qxgame::data

namespace qxgame::display {

class BaseRole;

class EffectDisplay : public BodyDisplayObject {
    MUDRIK_BINDABLE(EffectDisplay, "qxgame.display.EffectDisplay")
public:
    using Value = platform::runtime::Value;

    // data: the effect object (none takes a fresh default object). The owner may be none.
    explicit EffectDisplay(const std::string& target = "", const Value& data = Value(),
                           BaseRole* owner = nullptr, double scaleX = 1, double scaleY = 1);
    ~EffectDisplay() override;
    static void bind(platform::runtime::Binding<EffectDisplay>& b);

    static Value getBaseObject();
    // A hit spark owned by the role, dealing no hits; none, with a log line, when its atlas is
    // not loaded.
    static std::shared_ptr<EffectDisplay> makeSpark(const std::string& name, BaseRole* owner);
    const Value& objectData() const { return _data; }
    void blendModeData(const Value& data);
    const std::optional<std::string>& blendModeString() const { return _blendModeString; }

    void hitX(int v);
    void hitY(int v);
    // Pixels per effect frame; kept per logic step (value x rate / 60).
    void gox(int v);
    void goy(int v);
    int gox() const { return static_cast<int>(_dqgox); }
    int goy() const { return static_cast<int>(_dqgoy); }
    int currentFrame() const { return _frame; }
    double fps() const { return _fps.rate(); }
    void fps(double rate) { _fps.setRate(rate); }

    void onInit() override;
    void onFrame() override;
    void updateActionTexture();
    void onMove() override;
    void go(int index) { _frame = index; }
    void draw(bool force = false) override;
    // Leaves the parent and is disposed at once.
    void discarded() override;
    virtual void onHitRole(BaseRole&) {}
    data::SkillXMLData* skillData() const { return _skillData.get(); }
    void updateBody();
    void s9rect(const platform::display::Rectangle& grid);
    void launch();
    // Logic steps in, ticks kept (value x rate / 60, truncated).
    void continuousTime(double steps);
    double continuousTime() const { return _continuousTime / (_fps.rate() / 60); }
    int continuousTicks() const { return _continuousTime; }
    void unhit(bool v) { _unhit = v; }
    bool unhit() const { return _unhit; }
    const std::shared_ptr<platform::display::Image>& display() const { return _image; }
    const std::shared_ptr<data::BeHitData>& beHitData() const { return _beHitData; }
    void onBodyFilter(platform::physics::InteractionFilter& filter) override;
    void createBody(const std::vector<Vec2>& vertices, std::optional<BodyType> type = std::nullopt) override;
    void dispose() override;

    // Whether the current polygon may strike; the targets it struck since.
    bool canStrike() const { return _canStrike; }
    size_t targetCount() const { return _targets.size(); }
    std::shared_ptr<BaseRole> owner() const { return role.lock(); }
    const std::string& target() const { return _target; }

    int cardFrame = 0;  // hit-stop steps
    int pid = 0;
    std::weak_ptr<BaseRole> role;
    int live = 0;          // ticks the current polygon still lives
    bool isABlow = false;  // ends with its first landed hit
    bool isLockAction = false;

protected:
    void onFight();

    std::string _target;
    std::shared_ptr<platform::display::Image> _image;
    std::unique_ptr<data::SkillXMLData> _skillData;
    int _frame = 0;
    platform::anim::Limiter _fps{24};
    Value _data;
    bool _canStrike = false;
    int _tick = 0;
    std::shared_ptr<data::BeHitData> _beHitData;
    int _continuousTime = 0;
    std::optional<std::string> _lockActionName;
    int _lockCardFrame = 0;
    bool _unhit = false;
    std::vector<std::shared_ptr<Body>> _targets;
    std::vector<std::shared_ptr<Body>> _found;  // reused by the hit pass
    std::optional<std::string> _blendModeString;
    const data::SkillFrame* _bodyXml = nullptr;  // the frame whose polygon was built last
    double _dqgox = 0, _dqgoy = 0;
    double _offsetX = 0, _offsetY = 0;  // kept by isLockAction
    int _interval = 0;
    bool _hitMap = false;
    bool _through = false;  // its bodies are one-way, solid only from above
    bool _launch = false;
    bool _dataFlipX = false;  // the data's scaleX is negative
};

// The registry factory of an effect class: (target, data, owner, scaleX, scaleY).
template <class T>
std::shared_ptr<platform::runtime::HostObject> buildEffect(platform::runtime::Args a) {
    using platform::runtime::arg;
    auto scale = [&](size_t i) {
        return arg(a, i).isNullish() ? 1.0 : platform::runtime::toNumber(arg(a, i));
    };
    auto owner = arg(a, 2).template host<BaseRole>();
    return std::make_shared<T>(arg(a, 0).isNullish() ? std::string() : platform::runtime::toString(arg(a, 0)),
                               arg(a, 1), owner.get(), scale(3), scale(4));
}

// Registers the effect class, and installs the frame spawner of roles and the hit spark.
void registerEffectClasses();

}  // namespace qxgame::display
