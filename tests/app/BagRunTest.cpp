/*
 * Plays the whole program through simulated touches and key events, then checks the result twice:
 * in the live view objects and in the save file. The fixture puts a save on disk before the
 * program starts, and the test body drives that one run from Play to the next map. Views are found
 * by looking at the topmost child of the scene root, so each step relies on the previous one
 * having opened or closed its view.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Mudrik.hpp"
#include "game/view/AllStoreView.hpp"
#include "game/view/BagView.hpp"
#include "game/view/GameStateView.hpp"
#include "game/view/PropInfo.hpp"
#include "game/view/item/PropItem.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Touch.hpp"
#include "platform/input/InputEvents.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/World.hpp"
#include "support/app/BootRun.hpp"

using game::view::AllStoreView;
using game::view::BagView;
using game::view::PropInfo;
using platform::runtime::Json;
using qxgame::core::GameCore;
using testing_support::BootRun;

namespace {

// The whole program on the demo, from the save of a player past the prologue who carries
// chopsticks and a tofu soup.
struct BagRun : ::testing::Test {
    BootRun run;

    BagRun() {
        auto stack = [](const char* id) { return Json{{"id", id}, {"num", 1}, {"extendData", nullptr}}; };
        // The order of the material array matters: the test expects 2001 in cell 0 and 4001 in
        // cell 1.
        Json save{{"poltEvents", {"已出现过序章"}},
                  {"role_name", "阿甘"},
                  {"props",
                   {{"material", Json::array({stack("2001"), stack("4001")})},
                    {"consumables", Json::array()},
                    {"crest", Json::array()},
                    {"task", Json::array()}}}};
        std::filesystem::create_directories(run.storage());
        testing_support::writeText(run.storage() / (std::string(app::Mudrik::SAVE_ID) + ".json"),
                                   save.dump());
    }
    // Parses the file anew on each call, so it shows what the program last wrote, not its state in
    // memory.
    Json stored() const {
        return Json::parse(
            testing_support::readText(run.storage() / (std::string(app::Mudrik::SAVE_ID) + ".json")));
    }
    // A finger's tap on the middle of what the screen shows there.
    void tap(platform::display::DisplayObject& on) {
        // The centre is worked out once, before any frame runs, so press and release hit the same
        // point even if the press moves the view: x 100 and width 40 give 120 for both.
        auto r = on.getBounds(nullptr);
        auto stage = run.mudrik->core()->stage();
        stage->processTouch(1, platform::display::TouchPhase::BEGAN, r.x + r.width / 2, r.y + r.height / 2);
        run.frames(1);
        stage->processTouch(1, platform::display::TouchPhase::ENDED, r.x + r.width / 2, r.y + r.height / 2);
        run.frames(1);
    }
    // The view on top of the root once its fade is over, or null.
    template <class V>
    static std::shared_ptr<V> onTop() {
        // Null also when the top child is of another type, so a view covered by another counts as
        // absent.
        auto* root = qxgame::core::SceneCore::_main.get();
        if (!root || root->numChildren() == 0) return nullptr;
        auto* top = root->getChildAt(root->numChildren() - 1);
        return std::dynamic_pointer_cast<V>(top->shared_from_this());
    }
    // Null while an item's dialog lies over the frame, since the frame must itself be on top.
    static std::shared_ptr<BagView> book() {
        auto frame = onTop<AllStoreView>();
        return frame ? std::dynamic_pointer_cast<BagView>(frame->initDisplay) : nullptr;
    }
    game::view::item::PropItem* cell(BagView& b, int i) {
        // The list is brought up to date before the lookup. The pointer owns nothing, so the test
        // asks for a cell again after each change.
        b._propList->validate();
        return dynamic_cast<game::view::item::PropItem*>(b._propList->rendererFor(i));
    }
};

}  // namespace

// The HUD's bag button opens the book; the chopsticks are equipped from their cell, the soup goes
// into quick slot 1, Back closes the book, and the walk into the warp saves all of it.
TEST_F(BagRun, TheBagEquipsAToolAndFillsAQuickSlotThatTheWalkSaves) {
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.tapPlay());
    std::shared_ptr<game::view::GameStateView> hud;
    // The button must be on the stage and the HUD fully opaque before the tap.
    ASSERT_TRUE(run.frameUntil([&] {
        auto w = GameCore::currentWorld();
        hud = w ? std::dynamic_pointer_cast<game::view::GameStateView>(w->state()) : nullptr;
        auto* button = hud ? hud->control("open_pkg") : nullptr;
        return BootRun::worldName() == "campsite" && button && button->stage() && hud->alpha() == 1;
    }));
    tap(*hud->control("open_pkg"));
    std::shared_ptr<BagView> bag;
    ASSERT_TRUE(run.frameUntil([&] { return (bag = book()) != nullptr; }));
    EXPECT_TRUE(GameCore::currentWorld()->isPause());
    EXPECT_FALSE(GameCore::currentWorld()->visible());

    auto* chopsticks = cell(*bag, 0);
    ASSERT_TRUE(chopsticks);
    ASSERT_EQ(platform::runtime::toString(chopsticks->data().get("id")), "2001");
    tap(*chopsticks);
    // No waiting here: the dialog must be up within the two frames that tap() runs.
    auto dialog = onTop<PropInfo>();
    ASSERT_TRUE(dialog);
    tap(*dialog->_useBtn);
    ASSERT_FALSE(onTop<PropInfo>());
    EXPECT_TRUE(cell(*bag, 0)->_tick->visible());

    tap(*cell(*bag, 1));
    dialog = onTop<PropInfo>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->propBtn1);
    tap(*dialog->propBtn1);
    // Filling a quick slot leaves the dialog open, unlike the use button, so it is closed by hand.
    tap(*dialog->_closeBtn);
    ASSERT_FALSE(onTop<PropInfo>());
    dialog.reset();

    auto frame = AllStoreView::allStore();
    tap(*frame->head->backBtn());
    // The world must be running again before the walk, or the held key would move nobody.
    ASSERT_TRUE(
        run.frameUntil([] { return !AllStoreView::allStore() && !GameCore::currentWorld()->isPause(); }));
    EXPECT_TRUE(GameCore::currentWorld()->visible());
    frame.reset();
    bag.reset();

    // D is never released, so the hero keeps walking until the map changes or 3000 frames pass.
    platform::input::KeyboardEvent d(platform::input::EventType::KEY_DOWN, 68);
    run.host.events().dispatchEvent(d);
    ASSERT_TRUE(run.frameUntil([] { return BootRun::worldName() == "forest1"; }, 3000));
    Json save = stored();
    // A missing key reads as an empty string and fails the comparison, with the whole save
    // printed.
    EXPECT_EQ(save.value("_useEquipId", ""), "2001") << save.dump();
    EXPECT_EQ(save["_equipPropParam"].value("prop1", ""), "4001");
    EXPECT_EQ(save.value("saveMap", ""), "forest1.tmx");
}
