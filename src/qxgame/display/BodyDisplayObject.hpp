#pragma once
// A display object that owns a body in its world's physics space: bodies from vertex lists
// (convex pieces, cached per list), positions kept in step, moves in pixels per logic step,
// the tags the contact rules read, and the level queries.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/physics/Body.hpp"
#include "platform/physics/Space.hpp"
#include "qxgame/display/KeyDisplayObject.hpp"

namespace qxgame::tmx {
class Map;
}

namespace qxgame::display {

using platform::physics::Body;
using platform::physics::BodyType;
using platform::physics::Vec2;

class BodyDisplayObject;
class RefRole;
class BaseRole;
class Spoils;
class EventDisplay;
class Actor;
class DamageActor;

// What owns a body, as the bits of its user data's kind: the contact rules and the queries read
// them on every contact instead of casting the owner.
struct BodyOwner {
    enum : uint32_t {
        Display = 1,  // a BodyDisplayObject: every owner this layer sets
        Role = 2,     // RefRole
        BaseRole = 4,
        Loot = 8,    // Spoils
        Event = 16,  // EventDisplay
        Actor = 32,
        DamageActor = 64,
        Level = 128,  // tmx::Map
    };
    template <class T>
    static constexpr uint32_t of();
};
template <class T>
constexpr uint32_t BodyOwner::of() {
    if constexpr (std::is_same_v<T, RefRole>)
        return Role;
    else if constexpr (std::is_same_v<T, display::BaseRole>)
        return BaseRole;
    else if constexpr (std::is_same_v<T, Spoils>)
        return Loot;
    else if constexpr (std::is_same_v<T, EventDisplay>)
        return Event;
    else if constexpr (std::is_same_v<T, display::Actor>)
        return Actor;
    else if constexpr (std::is_same_v<T, display::DamageActor>)
        return DamageActor;
    else if constexpr (std::is_same_v<T, tmx::Map>)
        return Level;
    else {
        static_assert(std::is_base_of_v<T, BodyDisplayObject>, "no kind bit for this owner type");
        return Display;
    }
}

class BodyDisplayObject : public KeyDisplayObject {
    MUDRIK_BINDABLE(BodyDisplayObject, "qxgame.display.BodyDisplayObject")
public:
    static void bind(platform::runtime::Binding<BodyDisplayObject>& b);
    ~BodyDisplayObject() override;

    std::map<std::string, std::shared_ptr<Body>> bodyCache;
    double speedScale = 1;

    // Hittable level and actor bodies overlapping the body; empty when none (the null answer).
    std::vector<std::shared_ptr<Body>> hitTestAtMap(const Body& body);
    void hitTestAtMap(const Body& body, std::vector<std::shared_ptr<Body>>& out);  // into out, cleared first
    std::shared_ptr<Body> hitTestPosAtMap(double x, double y, bool andActor = true);
    void setX(double x) override;
    void setY(double y) override;
    void addX(int v);
    void addY(int v);
    int posx() const { return static_cast<int>(x()); }
    int posy() const { return static_cast<int>(y()); }
    void posx(int v) { setX(v); }
    void posy(int v) { setY(v); }
    int ray(Vec2 direction);
    void removeBody(Body* body = nullptr);
    virtual void onBodyFilter(platform::physics::InteractionFilter&) {}
    std::shared_ptr<Body> findBodyCache(const std::string& key) const;
    void pushBodyCache(const std::string& key, std::shared_ptr<Body> b) { bodyCache[key] = std::move(b); }
    static std::string getBodyKey(const std::vector<Vec2>& vertices);
    static void getBodyKey(const std::vector<Vec2>& vertices, std::string& into);  // into, cleared first
    virtual void createBody(const std::vector<Vec2>& vertices, std::optional<BodyType> type = std::nullopt);
    void isGravMode(bool on);
    bool isGravMode() const { return _grav; }
    virtual platform::physics::Material createMaterial() { return {0, 1, 2, 1}; }
    void isCanMove(bool on);
    void isCanHit(bool on);
    bool isCanHit() const;
    void isThrough(bool on);
    bool isThrough() const;
    void acceptOne(bool on) { _isAcceptOne = on; }
    bool acceptOne() const { return _isAcceptOne; }
    const std::shared_ptr<Body>& body() const { return _body; }
    void body(std::shared_ptr<Body> b) { _body = std::move(b); }
    void xMove(double v);
    void yMove(double v);
    static void clearBodyAttr(Body& b) { b.userData.clear(); }
    // Makes this display the body's owner (`ref`), with its kind.
    void ownBody(Body& b);
    void dispose() override;

    // The level and map actors answer true: their bodies count for the level queries.
    virtual bool isLevelBody() const { return false; }
    virtual bool isActorBody() const { return false; }

protected:
    // The space of the display's own world, where its bodies go.
    platform::physics::Space* ownSpace() const;
    std::shared_ptr<Body> _body;
    bool _isHit = false;
    bool _isAcceptOne = false;
    bool _grav = false;

private:
    uint32_t _ownerKind = 0;  // found once, at the first body owned
    std::string _bodyKey;     // createBody's key, kept for its room: frames change bodies often
};

// The owner of a body when it is a T (a BodyDisplayObject or one of the kinds above), else null.
// Owners set through `ref` alone are cast, as before there were kinds.
template <class T>
T* bodyOwner(const Body& b) {
    const auto& u = b.userData;
    if (auto* o = u.owner()) {
        constexpr uint32_t k = BodyOwner::of<T>();
        return (u.kind & k) == k ? static_cast<T*>(o) : nullptr;
    }
    auto ref = u.ref.lock();
    return ref ? dynamic_cast<T*>(ref.get()) : nullptr;
}

}  // namespace qxgame::display
