#pragma once
// View transitions: constructed with the view, the root and a callback; run their animation on
// the root and call the callback exactly once, when the view is to appear or disappear.
#include <functional>
#include <memory>

#include "platform/display/DisplayObjectContainer.hpp"

namespace qxgame::ui {

class BaseUiEffect {
public:
    BaseUiEffect(std::shared_ptr<platform::display::DisplayObject> display,
                 std::shared_ptr<platform::display::DisplayObjectContainer> main, std::function<void()> func)
        : _display(std::move(display)), _main(std::move(main)), _func(std::move(func)) {}
    virtual ~BaseUiEffect() = default;
    // Starts the transition; the base does nothing.
    virtual void start() {}

protected:
    std::shared_ptr<platform::display::DisplayObject> _display;
    std::shared_ptr<platform::display::DisplayObjectContainer> _main;
    std::function<void()> _func;
};

// A transition "class": builds and starts one transition.
using EffectClass =
    std::function<void(std::shared_ptr<platform::display::DisplayObject>,
                       std::shared_ptr<platform::display::DisplayObjectContainer>, std::function<void()>)>;

template <class T>
EffectClass effectClass() {
    return [](auto display, auto main, auto func) {
        auto e = std::make_shared<T>(std::move(display), std::move(main), std::move(func));
        e->start();
    };
}

// A fade through black: the view changes while the screen is covered.
class Fade : public BaseUiEffect, public std::enable_shared_from_this<Fade> {
public:
    using BaseUiEffect::BaseUiEffect;
    void start() override;
    static EffectClass cls() { return effectClass<Fade>(); }
};

}  // namespace qxgame::ui
