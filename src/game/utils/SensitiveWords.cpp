/*
 * Searches the text for each listed word as a plain byte substring, so a hit inside a longer word
 * counts and "sb" does not match "SB".
 */
#include "game/utils/SensitiveWords.hpp"

namespace game::utils {

const std::vector<std::string> SensitiveWords::words = {
    "傻逼", "煞笔", "傻B",  "装B",    "SB",   "操你",   "草泥马", "妈的", "他妈的", "你妈",
    "尼玛", "滚蛋", "混蛋", "王八蛋", "贱人", "狗屎",   "废物",   "白痴", "蠢货",   "去死",
    "畜生", "婊子", "屌",   "卧槽",   "日你", "狗日的", "杂种",   "脑残", "贱货",
};

bool SensitiveWords::isHasStr(const std::string& text) {
    for (auto& w : words)
        if (text.find(w) != std::string::npos) return true;
    return false;
}

}  // namespace game::utils
