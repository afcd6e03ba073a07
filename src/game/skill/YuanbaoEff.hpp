#pragma once
// The gold ingot's shot: aimed as the mooncake's, bursting in gold.
#include "game/skill/Mooncake_a.hpp"

namespace game::skill {

class YuanbaoEff : public Mooncake_a {
    MUDRIK_BINDABLE(YuanbaoEff, "game.skill.YuanbaoEff")
public:
    using Mooncake_a::Mooncake_a;
    static void bind(platform::runtime::Binding<YuanbaoEff>& b) { b.inherit<Mooncake_a>(); }

protected:
    std::optional<std::string> burstName() const override { return "yuanbao_fx"; }
};

}  // namespace game::skill
