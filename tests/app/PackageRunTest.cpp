#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StoreRunFixture.hpp"
#include "game/view/AdventurePackage.hpp"
#include "game/view/NewPackage.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/SceneCore.hpp"

using platform::runtime::Json;

namespace {

struct PackageRun : testing_support::StoreRunFixture {
    // The package view of that kind once it is up on the root.
    template <class V>
    static std::shared_ptr<V> shown() {
        auto root = qxgame::core::SceneCore::_main;
        if (!root) return nullptr;
        for (auto& c : root->children())
            if (auto v = std::dynamic_pointer_cast<V>(c); v && v->built()) return v;
        return nullptr;
    }
    static int held(const Json& save, const std::string& id) {
        int n = 0;
        if (!save.contains("props")) return 0;
        for (auto& [category, list] : save["props"].items())
            for (auto& stack : list)
                if (stack.value("id", "") == id) n += stack.value("num", 0);
        return n;
    }
};

}  // namespace

// A player who bought the novice package taps Play on the title, then the HUD's package button,
// and claims it: the claim and the contents are saved. The button then offers the adventure
// package, whose payment the desktop build refuses: it stays unbought.
TEST_F(PackageRun, TheBoughtNovicePackageIsClaimedAndTheAdventurePackageStaysUnbought) {
    writeSave({{"isBuyNewPackage", true}});
    ASSERT_TRUE(run.start());
    auto hud = playToHud();
    ASSERT_TRUE(hud);
    auto* button = hud->control("package_btn");
    ASSERT_TRUE(button && button->visible());

    tap(*button);
    std::shared_ptr<game::view::NewPackage> novice;
    ASSERT_TRUE(run.frameUntil([&] { return (novice = shown<game::view::NewPackage>()) != nullptr; }));
    tap(*novice->_btn);
    ASSERT_TRUE(run.frameUntil([&] { return !novice->parent(); })) << "a claim closes the view";
    novice.reset();
    Json save = stored();
    EXPECT_EQ(save.value("isGetNewPackage", false), true);
    EXPECT_EQ(held(save, "2003"), 1);
    EXPECT_EQ(held(save, "4001"), 2);
    EXPECT_EQ(held(save, "5001"), 5);
    EXPECT_EQ(save["_currencyData"].value("diamond", 0), 750);
    EXPECT_EQ(save["_currencyData"].value("gold", 0), 18888);

    // The same button now offers the adventure package; the desktop refuses its payment.
    ASSERT_TRUE(button->visible());
    tap(*button);
    std::shared_ptr<game::view::AdventurePackage> adventure;
    ASSERT_TRUE(
        run.frameUntil([&] { return (adventure = shown<game::view::AdventurePackage>()) != nullptr; }));
    tap(*adventure->_btn);
    ASSERT_TRUE(run.frameUntil([&] { return trace.contains("支付失败：\"1002\""); }, 120));
    run.frames(10);
    EXPECT_TRUE(adventure->parent()) << "a refused payment leaves the view as it was";
    EXPECT_FALSE(qxgame::core::DataCore::getBoolean("isBuyAdventurePackage"));
    save = stored();
    EXPECT_FALSE(save.value("isBuyAdventurePackage", false));
    EXPECT_FALSE(save.value("isGetAdventurePackage", false));
}
