#include "game/view/ViewInclude.hpp"

#include "game/view/FBHpState.hpp"
#include "game/view/GameStateView.hpp"
#include "game/view/GameTestSettingView.hpp"
#include "game/view/LoadingView.hpp"
#include "game/view/MainLoading.hpp"
#include "game/view/MsgView.hpp"
#include "game/view/NetWorkErrorView.hpp"
#include "game/view/OverView.hpp"
#include "game/view/TestView.hpp"
#include "game/view/TipsMsgItem.hpp"
#include "game/view/TipsMsgView.hpp"
#include "game/view/item/BuffItem.hpp"
#include "platform/runtime/ClassRegistry.hpp"

namespace game::view {

using namespace platform::runtime;

namespace {
std::string text(Args a, size_t i, const std::string& fallback = "") {
    const Value& v = arg(a, i);
    return v.isNullish() ? fallback : toString(v);
}

// A function value of the caller as a plain callback; none for anything else.
std::function<void()> callback(Args a, size_t i) {
    Value fn = arg(a, i);
    if (!fn.isFunction()) return nullptr;
    return [fn] { fn.call(); };
}

template <class T>
std::shared_ptr<HostObject> host(std::shared_ptr<T> p) {
    return std::static_pointer_cast<HostObject>(std::move(p));
}
}  // namespace

void registerViewClasses() {
    auto& r = ClassRegistry::global();
    r.add("game.view.MsgView", [](Args a) {
        return host(std::make_shared<MsgView>(text(a, 0), text(a, 1, "公告"), callback(a, 2)));
    });
    r.add("game.view.TipsMsgView", [](Args) { return host(std::make_shared<TipsMsgView>()); });
    r.add("game.view.TipsMsgItem", [](Args a) { return host(std::make_shared<TipsMsgItem>(text(a, 0))); });
    r.add("game.view.LoadingView", [](Args a) {
        std::optional<std::string> map;
        if (!arg(a, 0).isNullish()) map = toString(arg(a, 0));
        return host(std::make_shared<LoadingView>(map));
    });
    r.add<MainLoading>("game.view.MainLoading");
    r.add("game.view.NetWorkErrorView", [](Args a) {
        return host(std::make_shared<NetWorkErrorView>(text(a, 0), callback(a, 1), callback(a, 2)));
    });
    r.add<GameTestSettingView>("game.view.GameTestSettingView");
    r.add("game.view.OverView",
          [](Args a) { return host(std::make_shared<OverView>(arg(a, 0), arg(a, 1))); });
    r.add<TestView>("game.view.TestView");
    r.add<GameStateView>("game.view.GameStateView");
    r.add<FBHpState>("game.view.FBHpState");
    r.add<item::BuffItem>("game.view.item.BuffItem");
}

}  // namespace game::view
