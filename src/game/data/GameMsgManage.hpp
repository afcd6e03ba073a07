#pragma once
// The one queue of short tip texts that the HUD's toast player shows one by one.
#include <deque>
#include <optional>
#include <string>

namespace game::data {

class GameMsgManage {
public:
    std::deque<std::string> msgList;  // oldest first

    // A text still waiting moves to the end instead of queueing twice; "" is ignored.
    void pushMsg(const std::string& text = "");
    std::optional<std::string> getMsg();
};

}  // namespace game::data
