#pragma once
// The golden tofu's shot: aimed as the mooncake's, leaving nothing behind.
#include "game/skill/Mooncake_a.hpp"

namespace game::skill {

class Tufu_gold : public Mooncake_a {
    MUDRIK_BINDABLE(Tufu_gold, "game.skill.Tufu_gold")
public:
    using Mooncake_a::Mooncake_a;
    static void bind(platform::runtime::Binding<Tufu_gold>& b) { b.inherit<Mooncake_a>(); }

protected:
    std::optional<std::string> burstName() const override { return std::nullopt; }
};

}  // namespace game::skill
