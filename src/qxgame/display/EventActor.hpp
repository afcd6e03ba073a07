#pragma once
// An actor that reacts every step to what touches it, with an optional trigger rectangle that
// eases a speed once the hero enters it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qxgame/display/Actor.hpp"

namespace qxgame::display {

class EventActor : public Actor {
    MUDRIK_BINDABLE(EventActor, "qxgame.display.EventActor")
public:
    using BodyCallback = std::function<void(const std::shared_ptr<Body>&)>;
    explicit EventActor(const std::string& target = "", int fps = 24) : Actor(target, fps) {}
    ~EventActor() override;
    static void bind(platform::runtime::Binding<EventActor>& b);

    bool lock = false;
    int moveSpeed = 0;
    int tweenSpeed = 0;
    // With every contact the engine lists for the body; wins over onContainsBody.
    BodyCallback onArbitersBody;
    // With every body overlapping the body.
    BodyCallback onContainsBody;
    Point impulse{0, 1};

    void onInit() override;
    void onFrame() override;
    void trigger();
    // The trigger body: a rectangle relative to the body's origin.
    void rect(const Rectangle& r);
    virtual void discardedBody();
    void setRotation(double radians) override;
    const std::shared_ptr<Body>& triggerBody() const { return _triggerBody; }
    bool triggered() const { return _triggered; }
    void dispose() override;

protected:
    std::shared_ptr<Body> _triggerBody;
    bool _triggered = false;

private:
    std::vector<std::shared_ptr<Body>> _inside;  // onContainsBody's list, kept for its room
};

}  // namespace qxgame::display
