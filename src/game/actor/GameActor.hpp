#pragma once
// The game's skeletal NPC: chats at random while the hero is near, refuses talks for a short
// while after each one, widens the talk range and shows the task marker its world gives it.
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Image.hpp"
#include "qxgame/display/DragonActor.hpp"

namespace game::actor {

class GameActor : public qxgame::display::DragonActor {
    MUDRIK_BINDABLE(GameActor, "game.actor.GameActor")
public:
    explicit GameActor(const std::string& target = "", int fps = 24);
    static void bind(platform::runtime::Binding<GameActor>& b);

    bool isShowMsg = true;  // the NPC chats
    bool isCanAsk = true;   // the NPC can be talked to
    std::string taskState;  // the marker state last given
    std::shared_ptr<platform::display::Image> taskTag;

    void onFrame() override;
    void setVisible(bool v) override;
    // "canReceive", "submit", "cantSubmit"; "" hides the marker.
    void setTaskTag(const std::string& tag = "");
    // A random line of the "语录" entry; none when muted, hidden or without one.
    std::optional<std::string> randomMessage() const;
    void onPoltEvent() override;
    bool hasPolt() const override;
    bool cheakCanMessage(qxgame::display::BaseRole& role) override;

    int time() const { return _time; }
    int messageTime() const { return _messageTime; }

protected:
    bool storyRuns() const;

private:
    void chatter();
    void bobTag();
    int _time = 360;
    mutable int _messageTime = 0;  // counted in queries of hasPolt
    double _tagOffset = 0, _tagSpeed = -0.1;
};

// The "com" picture of a task mark ("canReceive", "submit", "cantSubmit"); null, with a log line
// naming it, when the tag has none or the picture is missing. NPCs and roles show the same marks.
std::shared_ptr<platform::display::Texture> taskMarkTexture(const std::string& tag);

}  // namespace game::actor
