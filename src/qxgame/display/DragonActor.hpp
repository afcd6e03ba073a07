#pragma once
// An actor shown by a skeletal animation. It steps its skeleton itself, 1/60 s a logic step,
// so it stops with the world and keeps pace with the logic rate.
#include <memory>
#include <string>

#include "platform/skeleton/ArmatureDisplay.hpp"
#include "qxgame/display/Actor.hpp"

namespace qxgame::display {

class DragonActor : public Actor {
    MUDRIK_BINDABLE(DragonActor, "qxgame.display.DragonActor")
public:
    explicit DragonActor(const std::string& target = "", int fps = 24);
    static void bind(platform::runtime::Binding<DragonActor>& b);

    // None of the sheet actor's set-up: no frame body, saved place, label or creation steps.
    void onInit() override {}
    void draw(bool force = false) override;
    void stop() override;
    void play() override;
    void playAction(const std::string& name);
    const std::shared_ptr<platform::skeleton::ArmatureDisplay>& dragon() const { return _dragon; }

private:
    std::shared_ptr<platform::skeleton::ArmatureDisplay> _dragon;
};

}  // namespace qxgame::display
