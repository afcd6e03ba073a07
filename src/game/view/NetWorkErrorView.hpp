#pragma once
// Offered when the online save cannot be fetched at start-up: retry or go on without it.
// The view never removes itself; the two functions do.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace game::view {

class NetWorkErrorView : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(NetWorkErrorView, "game.view.NetWorkErrorView")
public:
    NetWorkErrorView(std::string errorText = "", std::function<void()> retry = nullptr,
                     std::function<void()> ignore = nullptr);
    static void bind(platform::runtime::Binding<NetWorkErrorView>& b);
    void onInit() override;

    const std::shared_ptr<platform::ui::Button>& retryButton() const { return _retryBtn; }
    const std::shared_ptr<platform::ui::Button>& ignoreButton() const { return _ignoreBtn; }

private:
    std::shared_ptr<platform::ui::Button> makeButton(const std::string& picture, double centreX, double top,
                                                     std::function<void()> fn);
    std::string _text;
    std::function<void()> _retry, _ignore;
    std::shared_ptr<platform::ui::Button> _retryBtn, _ignoreBtn;
};

}  // namespace game::view
