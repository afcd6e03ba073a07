#pragma once
// A pressure plate: open while a role or an actor stands on it. Roles pass through it.
#include "qxgame/display/BaseSwitch.hpp"

namespace qxgame::display {

class MoveSwitch : public BaseSwitch {
    MUDRIK_BINDABLE(MoveSwitch, "qxgame.display.MoveSwitch")
public:
    static inline const std::vector<std::string> PNAME = {"switchDisplay"};
    explicit MoveSwitch(const std::string& target = "", int fps = 24);
    static void bind(platform::runtime::Binding<MoveSwitch>& b) { b.inherit<BaseSwitch>(); }
    void onInit() override;
    void onFrame() override;
};

}  // namespace qxgame::display
