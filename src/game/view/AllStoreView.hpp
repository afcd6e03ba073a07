#pragma once
// The store frame: a currency header above a stack of pages (the store, the bag book, the
// wardrobe, the businessman's shop). While a frame is open the world is paused and its HUD
// faded out. The open frame is allStore(); a frame opened over another (a package offered on a
// page opens a store of its own) hands allStore back to the one below when it goes, and only
// the last one to go gives the world back.
#include <functional>
#include <memory>
#include <vector>

#include "game/view/GoldDiamondHead.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace game::view {

class DiamondStore;

class AllStoreView : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(AllStoreView, "game.view.AllStoreView")
public:
    using DisplayPtr = std::shared_ptr<platform::display::DisplayObject>;

    explicit AllStoreView(DisplayPtr initDisplay);
    ~AllStoreView() override;
    static void bind(platform::runtime::Binding<AllStoreView>& b);

    // The open frame (the latest of those still open), or null.
    static std::shared_ptr<AllStoreView> allStore();

    void onInit() override;
    // Shows a page; with hide every other page is hidden, without it the page becomes the
    // overlay that Back closes first.
    void pushView(const DisplayPtr& view, bool hide = true);
    // Shows every page that passes isA (hiding the others with hide); true when one did.
    bool showView(const std::function<bool(const platform::display::DisplayObject&)>& isA, bool hide = true);
    template <class P>
    bool showView(bool hide = true) {
        return showView([](const platform::display::DisplayObject& d) { return dynamic_cast<const P*>(&d); },
                        hide);
    }
    // The first store page to that tab (0 diamonds, 1 gold, 2 props, 3 ingredients).
    void changeStore(int index);
    // Back: the overlay first, then the first page again, then the frame closes.
    void onBackFunc();
    void onGoldBuy();
    void onDiamondBuy();
    // Removes the frame from the root (no transition) and disposes it, without onCloseWindow.
    void close();
    void dispose() override;

    std::shared_ptr<GoldDiamondHead> head;
    std::shared_ptr<platform::display::Sprite> con;
    DisplayPtr initDisplay;
    std::vector<DisplayPtr> displays;  // every page pushed, once each, in order of first push
    DisplayPtr topView;                // the overlay page, or null
    std::function<void()> onCloseWindow;

private:
    void onStoreBuy(int index);
    std::shared_ptr<DiamondStore> firstStore() const;
};

// Fills the game data's slots for the open frame: the header's refresh and closing from outside.
void fillStoreHooks();

}  // namespace game::view
