/*
 * Ties view classes to the names under which they can be created at run time. registerViewClasses
 * fills the global registry, with factories that turn loose arguments into typed constructor
 * parameters and supply defaults. createByName looks a name up there and turns a failure into a
 * log line and null. fillPopUpHooks installs functions that open pop-ups, the two shortage dialogs
 * going through createByName. Registration has to come first, since createByName finds nothing in
 * an unfilled registry.
 */
#include "game/view/ViewInclude.hpp"

#include "game/data/GameHooks.hpp"
#include "game/view/AboutView.hpp"
#include "game/view/AdventurePackage.hpp"
#include "game/view/AllStoreView.hpp"
#include "game/view/BagView.hpp"
#include "game/view/BuyGridView.hpp"
#include "game/view/CookingView.hpp"
#include "game/view/DiamondStore.hpp"
#include "game/view/DiamondSupplement.hpp"
#include "game/view/EndingView.hpp"
#include "game/view/ExchangeView.hpp"
#include "game/view/FBHpState.hpp"
#include "game/view/FirstChargePackage.hpp"
#include "game/view/GameMapView.hpp"
#include "game/view/GameStateView.hpp"
#include "game/view/GameTestSettingView.hpp"
#include "game/view/GetThingView.hpp"
#include "game/view/GiveView.hpp"
#include "game/view/GoldDiamondHead.hpp"
#include "game/view/GoldSupplement.hpp"
#include "game/view/JigsawPuzzle.hpp"
#include "game/view/LoadingView.hpp"
#include "game/view/MainLoading.hpp"
#include "game/view/MenuAttrView.hpp"
#include "game/view/MonsterVideoView.hpp"
#include "game/view/MsgDialog.hpp"
#include "game/view/MsgView.hpp"
#include "game/view/Mynews.hpp"
#include "game/view/NetWorkErrorView.hpp"
#include "game/view/NewPackage.hpp"
#include "game/view/NewYearTipsView.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/OverView.hpp"
#include "game/view/ProfiteersView.hpp"
#include "game/view/PrologueView.hpp"
#include "game/view/PropInfo.hpp"
#include "game/view/PropNumSelect.hpp"
#include "game/view/PurchaseView.hpp"
#include "game/view/ResetView.hpp"
#include "game/view/ResetView2.hpp"
#include "game/view/ShareView.hpp"
#include "game/view/ShowSIgnRewardView.hpp"
#include "game/view/SignDetailView.hpp"
#include "game/view/SignListView.hpp"
#include "game/view/SkinListView.hpp"
#include "game/view/TestView.hpp"
#include "game/view/TipsMsgItem.hpp"
#include "game/view/TipsMsgView.hpp"
#include "game/view/UpdateName.hpp"
#include "game/view/WarehouseView.hpp"
#include "game/view/item/BuffItem.hpp"
#include "game/view/item/CookingItem.hpp"
#include "game/view/item/DiamondStoreItem.hpp"
#include "game/view/item/GoldStoreItem.hpp"
#include "game/view/item/MenuItem.hpp"
#include "game/view/item/ProfiteersItem.hpp"
#include "game/view/item/PropItem.hpp"
#include "game/view/item/PropStoreItem.hpp"
#include "game/view/item/SignItem.hpp"
#include "game/view/item/SkinItem.hpp"
#include "game/view/item/TaskItem.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/log.hpp"

namespace game::view {

using namespace platform::runtime;

namespace {
// Null and undefined take the fallback; an empty string is a given value and stays empty.
std::string text(Args a, size_t i, const std::string& fallback = "") {
    const Value& v = arg(a, i);
    return v.isNullish() ? fallback : toString(v);
}

// A function value of the caller as a plain callback; none for anything else.
std::function<void()> callback(Args a, size_t i) {
    // Copied rather than referenced, because the returned closure can outlive the argument list.
    // The call passes no arguments and drops the result.
    Value fn = arg(a, i);
    if (!fn.isFunction()) return nullptr;
    return [fn] { fn.call(); };
}

// A plain callback as a function value for a factory; null for none.
Value asValue(std::function<void()> fn) {
    // The reverse of callback(). No function becomes null, which callback() on the factory's side
    // reads as none again, so an absent callback survives the round trip. An empty std::function
    // wrapped here would throw when called.
    if (!fn) return Value::null();
    return Value::function([fn = std::move(fn)](const Value&, Args) {
        fn();
        return Value();
    });
}

// Brings a view to the common base pointer, so that the factory lambdas agree on their return type
// whatever class they build.
template <class T>
std::shared_ptr<HostObject> host(std::shared_ptr<T> p) {
    return std::static_pointer_cast<HostObject>(std::move(p));
}
}  // namespace

// Entries given only a type have no argument handling here. The others read arguments by position,
// so their order is a contract with those who create views by name: changing an index changes the
// meaning of existing calls without a compile error. A class left out can still be constructed
// directly, but createByName refuses it.
void registerViewClasses() {
    auto& r = ClassRegistry::global();
    r.add("game.view.MsgView", [](Args a) {
        return host(std::make_shared<MsgView>(text(a, 0), text(a, 1, "公告"), callback(a, 2)));
    });
    r.add("game.view.TipsMsgView", [](Args) { return host(std::make_shared<TipsMsgView>()); });
    r.add("game.view.TipsMsgItem", [](Args a) { return host(std::make_shared<TipsMsgItem>(text(a, 0))); });
    r.add("game.view.LoadingView", [](Args a) {
        // An optional keeps "no map given" apart from an empty map name; text() would merge the
        // two.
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
    r.add("game.view.GetThingView", [](Args a) {
        // Anything but an object is replaced by an empty one, so the constructor can rely on
        // receiving an object.
        return host(std::make_shared<GetThingView>(arg(a, 0).isObject() ? arg(a, 0) : Value::object()));
    });
    r.add<MonsterVideoView>("game.view.MonsterVideoView");
    r.add<TestView>("game.view.TestView");
    r.add<GameStateView>("game.view.GameStateView");
    r.add<FBHpState>("game.view.FBHpState");
    r.add<item::BuffItem>("game.view.item.BuffItem");
    r.add("game.view.NoviceBootView",
          [](Args a) { return host(std::make_shared<NoviceBootView>(text(a, 0))); });
    r.add("game.view.MsgDialog",
          [](Args a) { return host(std::make_shared<MsgDialog>(text(a, 0, "甘丘丘"), text(a, 1, "文案"))); });
    r.add<PrologueView>("game.view.PrologueView");
    r.add<JigsawPuzzle>("game.view.JigsawPuzzle");
    r.add<EndingView>("game.view.EndingView");
    // The store frame around its first page.
    r.add("game.view.AllStoreView", [](Args a) {
        return host(std::make_shared<AllStoreView>(arg(a, 0).host<platform::display::DisplayObject>()));
    });
    r.add<GoldDiamondHead>("game.view.GoldDiamondHead");
    // The purchase and shortage dialogs.
    r.add("game.view.PurchaseView", [](Args a) {
        const Value& start = arg(a, 1);
        const Value& change = arg(a, 3);
        // With only an id given, the quantity is 1 and the flag is true. The flag defaults to true
        // only when undefined; an explicit null goes through toBoolean like other values.
        return host(std::make_shared<PurchaseView>(text(a, 0, "4001"), start.isNullish() ? 1 : toInt32(start),
                                                   arg(a, 2), change.isUndefined() || toBoolean(change),
                                                   callback(a, 4)));
    });
    r.add("game.view.GoldSupplement", [](Args a) {
        // The amount sits between two callbacks. openGoldSupplement below passes only the first
        // two arguments, so the last callback ends up empty.
        return host(std::make_shared<GoldSupplement>(callback(a, 0), toInt32(arg(a, 1)), callback(a, 2)));
    });
    r.add("game.view.DiamondSupplement",
          [](Args a) { return host(std::make_shared<DiamondSupplement>(callback(a, 0))); });
    r.add("game.view.BuyGridView",
          [](Args a) { return host(std::make_shared<BuyGridView>(callback(a, 0), callback(a, 1))); });
    r.add("game.view.BuyQuickPropBoxView",
          [](Args a) { return host(std::make_shared<BuyQuickPropBoxView>(callback(a, 0), callback(a, 1))); });
    // The gift packages.
    r.add("game.view.NewPackage", [](Args a) { return host(std::make_shared<NewPackage>(callback(a, 0))); });
    r.add("game.view.AdventurePackage",
          [](Args a) { return host(std::make_shared<AdventurePackage>(callback(a, 0))); });
    r.add("game.view.FirstChargePackage",
          [](Args a) { return host(std::make_shared<FirstChargePackage>(callback(a, 0))); });
    r.add("game.view.DiamondStore", [](Args a) {
        int tab = arg(a, 1).isNullish() ? 0 : toInt32(arg(a, 1));
        return host(std::make_shared<DiamondStore>(arg(a, 0), tab));
    });
    r.add<item::DiamondStoreItem>("game.view.item.DiamondStoreItem");
    r.add<item::GoldStoreItem>("game.view.item.GoldStoreItem");
    r.add<item::PropStoreItem>("game.view.item.PropStoreItem");
    r.add<NewYearTipsView>("game.view.NewYearTipsView");
    // The daily sign-in.
    r.add<SignListView>("game.view.SignListView");
    r.add("game.view.SignDetailView",
          [](Args a) { return host(std::make_shared<SignDetailView>(text(a, 0), text(a, 1))); });
    r.add("game.view.ShowSIgnRewardView", [](Args a) {
        return host(std::make_shared<ShowSIgnRewardView>(arg(a, 0).isObject() ? arg(a, 0) : Value::object()));
    });
    r.add<item::SignItem>("game.view.item.SignItem");
    // The businessman's shop, with the fixed list of prop ids its opener may give.
    r.add("game.view.ProfiteersView",
          [](Args a) { return host(std::make_shared<ProfiteersView>(arg(a, 0))); });
    r.add<item::ProfiteersItem>("game.view.item.ProfiteersItem");
    // The wardrobe.
    r.add<SkinListView>("game.view.SkinListView");
    r.add<item::SkinItem>("game.view.item.SkinItem");
    // The region map: the current map's region, or the one named.
    r.add("game.view.GameMapView", [](Args a) { return host(std::make_shared<GameMapView>(text(a, 0))); });
    // The bag book, its cells and its dialogs.
    r.add<BagView>("game.view.BagView");
    r.add<item::PropItem>("game.view.item.PropItem");
    r.add<item::MenuItem>("game.view.item.MenuItem");
    r.add<item::TaskItem>("game.view.item.TaskItem");
    r.add("game.view.PropInfo",
          [](Args a) { return host(std::make_shared<PropInfo>(arg(a, 0), arg(a, 1), arg(a, 2))); });
    r.add("game.view.PropNumSelect", [](Args a) {
        Value fn = arg(a, 2);
        // Wraps the caller's function in the typed callback, which hands it the id and the number
        // in that order. With no function given it stays empty, so the view must be able to do
        // without it.
        PropNumSelect::Confirm confirm;
        if (fn.isFunction())
            confirm = [fn](const std::string& id, int32_t n) { fn.call({Value(id), Value(n)}); };
        return host(std::make_shared<PropNumSelect>(text(a, 0),
                                                    arg(a, 1).isNullish() ? 1 : toInt32(arg(a, 1)),
                                                    std::move(confirm), text(a, 3, "存放")));
    });
    r.add<MenuAttrView>("game.view.MenuAttrView");
    // The cooking view and its strip cell.
    r.add<CookingView>("game.view.CookingView");
    r.add<item::CookingItem>("game.view.item.CookingItem");
    // The warehouse and the giving view.
    r.add<WarehouseView>("game.view.WarehouseView");
    r.add("game.view.GiveView", [](Args a) { return host(std::make_shared<GiveView>(arg(a, 0))); });
    // The player panel, naming and gift codes.
    r.add("game.view.Mynews", [](Args a) { return host(std::make_shared<Mynews>(callback(a, 0))); });
    // Takes no arguments: the callback is set afterwards through the bound onSetUserName property,
    // and setUserName can replace the text shown.
    r.add<UpdateName>("game.view.UpdateName");
    r.add<ExchangeView>("game.view.ExchangeView");
    r.add<ShareView>("game.view.ShareView");
    // The credits and the save reset.
    r.add<AboutView>("game.view.AboutView");
    r.add<ResetView>("game.view.ResetView");
    r.add<ResetView2>("game.view.ResetView2");
}

// args is taken by value and stays alive until the factory returns, but Args is only a pointer and
// a length into it. A factory must therefore copy what the view keeps, as callback() does with its
// function value.
std::shared_ptr<HostObject> createByName(const std::string& cls, std::vector<Value> args) {
    auto& registry = ClassRegistry::global();
    if (!registry.has(cls)) {
        qxgame::log("视图类未定义：", cls);
        return nullptr;
    }
    // A constructor that throws costs only its own view: the reason is logged and the caller gets
    // null, the same answer as for an unknown name, so one null test covers both.
    try {
        return registry.create(cls, Args(args.data(), args.size()));
    } catch (const std::exception& e) {
        qxgame::log("视图无法建立：", cls, e.what());
        return nullptr;
    }
}

// The hooks are slots in one shared object, so other code can open these pop-ups without including
// the view classes. The assignments here replace whatever the slots held before.
void fillPopUpHooks() {
    auto& h = data::hooks();
    h.showGetThing = [](const Value& record) { GetThingView::show(record); };
    h.openMonsterVideoView = [] { MonsterVideoView::show(); };
    fillStoreHooks();
    // The shortage dialogs, by name: a build without them says so and the game goes on.
    auto open = [](const std::string& cls, std::vector<Value> args) {
        // The cast gives null both when createByName failed and when the class is no display
        // object, so in either case nothing is pushed.
        if (auto view = std::dynamic_pointer_cast<platform::display::DisplayObject>(
                createByName(cls, std::move(args))))
            qxgame::core::SceneCore::pushView(view, false);
    };
    // open is a local lambda and is captured by copy, since the hook is called after this function
    // has returned. closeFn travels as a Value and is unwrapped by callback() in the factory; the
    // argument order here must match the indexes read there.
    h.openGoldSupplement = [open](std::function<void()> closeFn, int32_t amount) {
        open("game.view.GoldSupplement", {asValue(std::move(closeFn)), Value(amount)});
    };
    h.openDiamondSupplement = [open](std::function<void()> supplementFn) {
        open("game.view.DiamondSupplement", {asValue(std::move(supplementFn))});
    };
}

}  // namespace game::view
