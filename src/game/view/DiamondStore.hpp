#pragma once
// The store page: four tabs over the rows of their tables ("钻石" diamond packs and the two paid
// gift packages, "金币" gold for diamonds, "道具" props and "食材" ingredients for diamonds),
// each a sideways list of cards two rows high; a tap on a card buys its row. Always a page of the
// store frame. While it exists it owns Game's purchase-done hook, which redraws the diamond cards.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/TextField.hpp"
#include "platform/runtime/Value.hpp"
#include "platform/ui/List.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace pugi {
class xml_document;
}

namespace game::view {

class DiamondStore : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(DiamondStore, "game.view.DiamondStore")
public:
    using Rows = std::vector<platform::runtime::Value>;  // table rows as {attribute: text}

    // contentIndex: the tab shown first (0 diamonds, 1 gold, 2 props, 3 ingredients).
    explicit DiamondStore(platform::runtime::Value fn = platform::runtime::Value::null(),
                          int contentIndex = 0);
    static void bind(platform::runtime::Binding<DiamondStore>& b);

    void onInit() override;
    void dispose() override;

    void changeSelectContent(int index);
    // The selected tab's rows into _list (0) or _propList (1), keeping the list's cards.
    void updateList(int dataType = 0);
    void updateListDataForXML(int index);
    // The prop or ingredient rows offered now.
    Rows screenPropData(const pugi::xml_document* xml, const std::string& table = "") const;
    // Takes out, in place, the once-only rows whose prop the player now owns.
    void screenPropList(Rows& data) const;
    void diamondStoreCallback();
    void goldStoreCallback();
    void propStoreCallback();
    void updateTouchCallback(int index);

    std::shared_ptr<platform::display::Quad> _bgColor, _frameBg;
    std::shared_ptr<platform::ui::List> _list, _propList;
    platform::runtime::Value fn;  // kept, never called
    struct Tab {
        std::string type, name, table;
        std::shared_ptr<Rows> data = std::make_shared<Rows>();
        std::shared_ptr<platform::display::Image> btn;
        std::shared_ptr<platform::display::TextField> text;
    };
    std::vector<Tab> btnList;
    std::shared_ptr<Rows> storeData = std::make_shared<Rows>();
    platform::runtime::Value selectData;  // the row a list selected last
    std::shared_ptr<platform::display::Image> selectFrame;
    int selectIndex = 0;
    int storeTouchIndex = -1;  // which purchase handler _list carries: -1 none, 1 diamond, 2 gold

private:
    enum class Buy { Diamond, Gold, Prop };
    void initStoreTypeBtn();
    void setUpList(platform::ui::List& list);
    void listenForBuys(platform::ui::List& list, platform::runtime::ListenerId& id, Buy kind);
    void onCardTouch(platform::runtime::Event& e, platform::ui::List& list, Buy kind);
    void buyDiamond(const platform::runtime::Value& row);
    void buyGold(const platform::runtime::Value& row);
    void buyProp(const platform::runtime::Value& row);
    void onTouch(platform::runtime::Event& e);
    bool owns(const std::string& propId) const;
    platform::runtime::Value refresher(int dataType);

    platform::runtime::ListenerId _listTouch = 0, _propListTouch = 0;
    int _touchTab = -1;  // the tab a touch began on
};

}  // namespace game::view
