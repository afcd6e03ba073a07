/*
 * Queues tips oldest first, each text once: pushing A, B and A again leaves B, A.
 */
#include "game/data/GameMsgManage.hpp"

#include <algorithm>

#include "game/data/GameHooks.hpp"

namespace game::data {

void GameMsgManage::pushMsg(const std::string& text) {
    if (text.empty()) return;
    msgList.erase(std::remove(msgList.begin(), msgList.end(), text), msgList.end());
    msgList.push_back(text);
    // Comes after the push, so a player that calls getMsg at once finds the text.
    hooks().showTips();
}

std::optional<std::string> GameMsgManage::getMsg() {
    if (msgList.empty()) return std::nullopt;
    std::string t = std::move(msgList.front());
    msgList.pop_front();
    return t;
}

}  // namespace game::data
