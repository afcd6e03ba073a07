/*
 * Builds every document that the demo lists under "ui/view" with the view that binds it, opens
 * each one on a shared stage and fails if the trace reports a problem. A table maps document names
 * to factories, and the loop runs over the listed documents, not over the table, so a new document
 * without a row is caught. Each pass has its own trace capture and takes its view off the stage
 * again, which ties a message to one document.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game/view/AdventurePackage.hpp"
#include "game/view/BagView.hpp"
#include "game/view/BuyGridView.hpp"
#include "game/view/CookingView.hpp"
#include "game/view/DiamondStore.hpp"
#include "game/view/DiamondSupplement.hpp"
#include "game/view/ExchangeView.hpp"
#include "game/view/FirstChargePackage.hpp"
#include "game/view/GetThingView.hpp"
#include "game/view/GiveView.hpp"
#include "game/view/GoldSupplement.hpp"
#include "game/view/MonsterVideoView.hpp"
#include "game/view/MsgDialog.hpp"
#include "game/view/MsgView.hpp"
#include "game/view/Mynews.hpp"
#include "game/view/NewPackage.hpp"
#include "game/view/OverView.hpp"
#include "game/view/ProfiteersView.hpp"
#include "game/view/PropInfo.hpp"
#include "game/view/PropNumSelect.hpp"
#include "game/view/PurchaseView.hpp"
#include "game/view/ShareView.hpp"
#include "game/view/TipsMsgItem.hpp"
#include "game/view/TipsMsgView.hpp"
#include "game/view/UpdateName.hpp"
#include "game/view/WarehouseView.hpp"
#include "game/view/item/DiamondStoreItem.hpp"
#include "game/view/item/MenuItem.hpp"
#include "game/view/item/ProfiteersItem.hpp"
#include "game/view/item/PropItem.hpp"
#include "game/view/item/PropStoreItem.hpp"
#include "game/view/item/TaskItem.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;

// Every document of the demo's "ui/view" builds against the view that binds it, with every
// picture it names found. Each view that brings a document adds its row.
TEST(ViewDocuments, EveryDemoDocumentBuildsAgainstItsView) {
    // The atlases are loaded once, before any view is made, and stay for the whole loop. A picture
    // that is in none of them would show up as a "not found" line in the trace.
    testing_support::DemoViews views{976,
                                     {"ui/shop.png", "ui/shop.xml", "ui/bag.png", "ui/bag.xml", "ui/icon.png",
                                      "ui/icon.xml", "ui/ui_fire.png", "ui/ui_fire.xml"}};
    using Make = std::function<std::shared_ptr<platform::display::DisplayObject>()>;
    // The key is the document's name without its extension. The values are factories and not
    // finished views, so that each view is built inside the loop, where its messages are captured
    // and its failures carry the document's name. Keys must be unique, because a map keeps only
    // the first of two equal rows.
    const std::map<std::string, Make> rows = {
        {"msgDialog", [] { return std::make_shared<MsgDialog>("甘丘丘", "text"); }},
        {"msgView", [] { return std::make_shared<MsgView>("text"); }},
        {"tipsMsgView", [] { return std::make_shared<TipsMsgView>(); }},
        {"tipsMsgItem", [] { return std::make_shared<TipsMsgItem>("text"); }},
        {"overView", [] { return std::make_shared<OverView>(); }},
        {"getThingView", [] { return std::make_shared<GetThingView>(); }},
        {"monsterVideo", [] { return std::make_shared<MonsterVideoView>(); }},
        {"purchaseView", [] { return std::make_shared<PurchaseView>(); }},
        {"goldSupplement", [] { return std::make_shared<GoldSupplement>(); }},
        {"diamondSupplement", [] { return std::make_shared<DiamondSupplement>(); }},
        {"buyGridView", [] { return std::make_shared<BuyGridView>(); }},
        {"newPackage", [] { return std::make_shared<NewPackage>(); }},
        {"adventurePackage", [] { return std::make_shared<AdventurePackage>(); }},
        {"firstChargePackage", [] { return std::make_shared<FirstChargePackage>(); }},
        {"diamondStore", [] { return std::make_shared<DiamondStore>(); }},
        {"diamondStoreItem", [] { return std::make_shared<item::DiamondStoreItem>(); }},
        {"propStoreItem", [] { return std::make_shared<item::PropStoreItem>(); }},
        {"profiteersView", [] { return std::make_shared<ProfiteersView>(); }},
        {"profiteersItem", [] { return std::make_shared<item::ProfiteersItem>(); }},
        {"bagView", [] { return std::make_shared<BagView>(); }},
        {"propItem", [] { return std::make_shared<item::PropItem>(); }},
        {"menuItem", [] { return std::make_shared<item::MenuItem>(); }},
        {"taskItem", [] { return std::make_shared<item::TaskItem>(); }},
        {"propInfo", [] { return std::make_shared<PropInfo>(); }},
        {"propNumSelect", [] { return std::make_shared<PropNumSelect>(); }},
        {"cookingView", [] { return std::make_shared<CookingView>(); }},
        {"warehouseView", [] { return std::make_shared<WarehouseView>(); }},
        {"giveView", [] { return std::make_shared<GiveView>(); }},
        {"mynews", [] { return std::make_shared<Mynews>(); }},
        {"updateName", [] { return std::make_shared<UpdateName>(); }},
        {"exchangeView", [] { return std::make_shared<ExchangeView>(); }},
        {"shareView", [] { return std::make_shared<ShareView>(); }},
    };
    auto names = testing_support::DemoViews::documentNames();
    // Guards against an empty or shortened list, with which the loop would check little or nothing
    // and still pass. As every listed name also needs a row, a row whose document has gone shows
    // up here as well.
    EXPECT_GE(names.size(), rows.size());
    for (auto& name : names) {
        SCOPED_TRACE(name);
        auto row = rows.find(name);
        if (row == rows.end()) {
            // Fails the test but goes on, so that one run names all the documents that have no
            // row.
            ADD_FAILURE() << "no view builds ui/view/" << name << ".json";
            continue;
        }
        // Has to exist before the factory runs, since messages can come from the constructor as
        // well as from opening the view. It ends with the pass, so lines from one document never
        // count against the next.
        testing_support::TraceCapture trace;
        std::shared_ptr<platform::display::DisplayObject> view;
        // If the factory throws, the view stays null and the assertion below ends the whole test
        // there, leaving the remaining documents unchecked.
        EXPECT_NO_THROW(view = row->second());
        ASSERT_TRUE(view);
        qxgame::core::SceneCore::pushView(view);
        // Checks that the push really put the view on the root. Without this, a view that declined
        // to open would leave a trace with no complaints and pass.
        EXPECT_EQ(view->parent(), views.root.get()) << "the view did not open";
        // Each text marks a different kind of complaint, and the full line is printed on failure.
        // The match is by substring, so a change to the wording of these messages has to be made
        // here too, or the check passes without looking at anything.
        for (auto& line : trace.lines()) {
            EXPECT_EQ(line.find("not found"), std::string::npos) << line;
            EXPECT_EQ(line.find("ui: layout"), std::string::npos) << line;
            EXPECT_EQ(line.find("界面文档"), std::string::npos) << line;
        }
        // Leaves the root free of this view before the next one opens.
        view->removeFromParent(true);
    }
}
