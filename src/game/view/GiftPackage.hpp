#pragma once
// The family of the three gift-package pop-ups: a panel over a backdrop that takes touches and
// does nothing with them, a close button and a main button whose picture tells the package's
// state (to buy, to claim, claimed). Each kind says how it is bought, what it draws, and when
// closing it lets the campsite go on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Value.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"

namespace game::data::keys {
struct BoolKey;
}

namespace game::view {

class GiftPackage : public qxgame::display::LayoutDisplayObject {
    MUDRIK_BINDABLE(GiftPackage, "game.view.GiftPackage")
public:
    static void bind(platform::runtime::Binding<GiftPackage>& b);

    void onInit() override;
    // Runs fn, takes the view off the root and, by the kind's rule, posts "退出弹出礼包".
    void closeWindow();

    std::string packageId;
    int32_t needGrid = 0;  // free bag slots that a claim needs, counted while the view is built
    std::function<void()> fn;

    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content;
    std::shared_ptr<platform::display::Image> _tips, _btn, _closeBtn;

protected:
    GiftPackage(std::string layout, std::string packageId, const data::keys::BoolKey& getKey,
                std::function<void()> fn);
    const data::keys::BoolKey& _getKey;

    virtual bool isBought() const = 0;
    virtual void buy() = 0;
    // Counts needGrid and draws the contents.
    virtual void showContents(const std::vector<platform::runtime::Value>& entries) = 0;
    virtual bool postsFlagAnywhere() const { return false; }

    // Whether a claim needs a free slot for this entry: a currency, recipe or skin never does.
    static bool takesSlot(const std::string& id);
    // The entry's picture: diamonds and gold have their own, else the prop's icon, else "bag_question".
    static std::shared_ptr<platform::display::Image> entryPicture(const std::string& id);
    static std::shared_ptr<platform::display::DisplayObject> countLabel(const std::string& num,
                                                                        uint32_t color, double width);
    void showButton();
    // The pay for a package sold for money; the bought step runs even when this view has gone.
    void pay(const std::string& codeId, double money, const std::string& order,
             const data::keys::BoolKey& buyKey);

private:
    void onTouch(platform::runtime::Event& e);
    void press();
    void claim();
    std::string _layoutName;
};

}  // namespace game::view
