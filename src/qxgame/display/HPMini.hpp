#pragma once
// A small hit-point bar with the role's level beside it, shown while the role is hurt.
#include <memory>

#include "platform/display/Quad.hpp"
#include "platform/display/TextField.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace qxgame::display {

class BaseRole;

class HPMini : public DisplayObjectContainer {
    MUDRIK_BINDABLE(HPMini, "qxgame.display.HPMini")
public:
    explicit HPMini(const std::shared_ptr<BaseRole>& role);
    static void bind(platform::runtime::Binding<HPMini>& b) { b.inherit<DisplayObjectContainer>(); }

    std::weak_ptr<BaseRole> role;
    const std::shared_ptr<platform::display::Quad>& bar() const { return _bar; }
    const std::shared_ptr<platform::display::TextField>& level() const { return _level; }

    void onFrame() override;

private:
    std::shared_ptr<platform::display::Quad> _bg, _bar, _box;
    std::shared_ptr<platform::display::TextField> _level;
};

}  // namespace qxgame::display
