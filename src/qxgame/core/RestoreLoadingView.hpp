#pragma once
// The loading picture with a text under it: "加载中" with dots that cycle while it shows,
// or a progress message with a percentage.
#include <memory>
#include <string>

#include "platform/display/TextField.hpp"
#include "platform/runtime/Clock.hpp"
#include "qxgame/core/RestoreTextureSprite.hpp"

namespace qxgame::core {

class RestoreLoadingView : public RestoreTextureSprite {
public:
    RestoreLoadingView();
    ~RestoreLoadingView() override;

    std::shared_ptr<platform::display::TextField> loading;
    int count = 1;     // dots of the next animation step
    int64_t func = 0;  // the running timer, -1 when none runs
    platform::display::TextFormat textFormat;

    void init(double scale) override;
    void show() override;
    void clear() override;
    void showMsg(const std::string& msg, double pro);

    // msg, a line break and the whole percent of pro (0.999 gives 99).
    static std::string progressText(const std::string& msg, double pro);

private:
    platform::runtime::Timers* timers() const;
    platform::runtime::TimerId _timer = 0;
};

}  // namespace qxgame::core
