#pragma once
// A built-in list of forbidden words; player names are checked against the shipped table instead.
#include <string>
#include <vector>

namespace game::utils {

struct SensitiveWords {
    static const std::vector<std::string> words;
    static bool isHasStr(const std::string& text);
};

}  // namespace game::utils
