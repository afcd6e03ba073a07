#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Mudrik.hpp"
#include "game/view/ShowSIgnRewardView.hpp"
#include "game/view/SignListView.hpp"
#include "game/view/item/SignItem.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "support/app/BootRun.hpp"
#include "support/platform/Support.hpp"

using game::view::ShowSIgnRewardView;
using game::view::SignListView;
using platform::runtime::Json;
using testing_support::BootRun;

namespace {

// The whole program on the demo from the save of a player who has seen the prologue and
// opened the shop, with no time service to ask.
struct SignInRun : ::testing::Test {
    BootRun run;

    SignInRun() {
        Json save{{"poltEvents", {"已出现过序章", "已开启商店功能"}}, {"role_name", "阿甘"}, {"saveMap", ""}};
        std::filesystem::create_directories(run.storage());
        testing_support::writeText(run.storage() / (std::string(app::Mudrik::SAVE_ID) + ".json"),
                                   save.dump());
    }
    Json stored() const {
        return Json::parse(
            testing_support::readText(run.storage() / (std::string(app::Mudrik::SAVE_ID) + ".json")));
    }
    void tap(platform::display::DisplayObject& on) {
        auto r = on.getBounds(nullptr);
        tapAt(r.x + r.width / 2, r.y + r.height / 2);
    }
    void tapAt(double x, double y) {
        auto stage = run.mudrik->core()->stage();
        stage->processTouch(1, platform::display::TouchPhase::BEGAN, x, y);
        run.frames(1);
        stage->processTouch(1, platform::display::TouchPhase::ENDED, x, y);
        run.frames(1);
    }
    // The view of that class on the root, once its fade's cover has gone (toasts may lie above).
    template <class T>
    static std::shared_ptr<T> onTop() {
        auto& root = qxgame::core::SceneCore::_main;
        if (!root) return nullptr;
        std::shared_ptr<T> found;
        for (auto& c : root->children()) {
            if (auto v = std::dynamic_pointer_cast<T>(c))
                found = v;
            else if (found && dynamic_cast<platform::display::Quad*>(c.get()))
                found = nullptr;
        }
        return found;
    }
    static bool hintShows() { return SignListView::toufuLayout && SignListView::toufuLayout->visible(); }
};

}  // namespace

// Play brings up the board with day 1's words; day 1 is claimed, its reveal and the words for
// day 2 are tapped away and the board closed: the save holds the claim.
TEST_F(SignInRun, PlayOpensTheBoardAndDayOneIsClaimedAndSaved) {
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.tapPlay());
    std::shared_ptr<SignListView> board;
    ASSERT_TRUE(run.frameUntil([&] { return (board = onTop<SignListView>()) && hintShows(); }, 600));
    tap(*SignListView::toufuLayout);
    ASSERT_FALSE(hintShows());

    board->list->validate();
    auto* day1 = dynamic_cast<game::view::item::SignItem*>(board->list->rendererFor(0));
    ASSERT_TRUE(day1);
    ASSERT_TRUE(day1->claimable());
    tap(*day1);
    std::shared_ptr<ShowSIgnRewardView> reward;
    ASSERT_TRUE(run.frameUntil([&] { return (reward = onTop<ShowSIgnRewardView>()) != nullptr; }, 30));
    // Its first second takes no touch.
    EXPECT_FALSE(reward->isTouch);
    ASSERT_TRUE(run.frameUntil([&] { return reward->isTouch; }, 45));
    tapAt(10, 540);  // the reveal's backdrop, beside the light and the toasts
    ASSERT_TRUE(run.frameUntil([&] { return !reward->parent(); }, 30));
    ASSERT_TRUE(hintShows());
    tap(*SignListView::toufuLayout);
    tap(*board->closeBtn);
    ASSERT_TRUE(run.frameUntil([&] { return !board->parent(); }, 30));
    ASSERT_TRUE(run.frameUntil([&] { return stored().value("date", 0) == -1; }, 300));

    Json save = stored();
    EXPECT_EQ(save.value("sign_last_day", 0), 1) << save.dump();
    EXPECT_EQ(save.value("x1", false), true);
    EXPECT_EQ(save.value("fullYear", 0), -1);
    EXPECT_EQ(save.value("month", 0), -1);
    auto& events = save["poltEvents"];
    EXPECT_NE(std::find(events.begin(), events.end(), "首次签到"), events.end()) << events.dump();
    EXPECT_NE(save["props"].dump().find("4001"), std::string::npos) << save["props"].dump();
}
