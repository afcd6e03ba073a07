/*
 * Chests, fruits and warp doors answer the talk step through hasPolt and onPoltEvent, and a public
 * flag on each decides whether talking is still offered. A chest's talk runs open and a fruit's
 * runs getFruit; both classes can also hold a table row describing what they give. Apples take
 * touches instead, while the jigsaw and the New-Year object override the per-frame step. Each
 * class declares a script name and a bind, so scripts can create and inspect it.
 */
#pragma once
// Map objects that reward the player or move the hero: chests, fruits, apples, the recipe
// scroll, the New-Year decorations and doors.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "platform/display/Image.hpp"
#include "qxgame/display/EventActor.hpp"

namespace game::actor {

// The point key less its first two "_" parts: the object's name in a map whose name has no "_".
std::string rewardTag(const qxgame::display::Actor& a);

class TreasureChest : public qxgame::display::Actor {
    MUDRIK_BINDABLE(TreasureChest, "game.actor.TreasureChest")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<TreasureChest>& b);
    // While false the chest can be talked to; once true hasPolt refuses, so onPoltEvent is no
    // longer offered.
    bool isOpen = false;
    std::vector<std::pair<std::string, int>> rewardList;
    int needSpace = 0;
    // A pugixml node is a bare handle into its document: it must not be used after _table is
    // released or replaced.
    pugi::xml_node xmlData;  // the table row, when the tag has one

    void onInit() override;
    bool hasPolt() const override { return !isOpen; }
    void onPoltEvent() override { open(); }
    void open();
    bool getReward();
    void markPoint();
    // Static, so a mark can be cleared with no chest at hand.
    static void clearMark();
    void changeOpenTexture();
    void setRewardByTag();
    void changeRewardStr(const std::string& text);
    bool checkIsOpen() const;
    std::string curTagName() const { return getPointLockName(); }

private:
    std::shared_ptr<pugi::xml_document> _table;  // keeps the row alive
};

class Fruit : public qxgame::display::Actor {
    MUDRIK_BINDABLE(Fruit, "game.actor.Fruit")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<Fruit>& b);
    // Plays the part isOpen has in a chest: setting it ends the talk offer.
    bool isGet = false;
    std::string increaseType;
    double increaseValue = 0;
    // Valid only as long as the document in _table, so assign the two together.
    pugi::xml_node xmlData;

    void increase(const std::string& text);
    void onInit() override;
    bool hasPolt() const override { return !isGet; }
    void onPoltEvent() override { getFruit(); }
    void getFruit();
    bool getIncrease();
    void markPoint();
    static void clearMark();
    void changeOpenTexture();
    void setIncreaseByTag();
    bool checkIsGet() const;
    std::string curTagName() const { return getPointLockName(); }
    const std::shared_ptr<platform::display::Image>& picture() const { return _picture; }

private:
    std::shared_ptr<pugi::xml_document> _table;
    std::shared_ptr<platform::display::Image> _picture;
};

class Apple : public qxgame::display::EventActor {
    MUDRIK_BINDABLE(Apple, "game.actor.Apple")
public:
    using EventActor::EventActor;
    // Adds nothing to what EventActor already gives scripts; a new script-visible member would
    // have to be registered here.
    static void bind(platform::runtime::Binding<Apple>& b) { b.inherit<EventActor>(); }
    void onInit() override;
    void onTouchBegin(const platform::display::Touch& t) override;

private:
    void fall();
    void pick();
};

class Jigsaw : public qxgame::display::EventActor {
    MUDRIK_BINDABLE(Jigsaw, "game.actor.Jigsaw")
public:
    using EventActor::EventActor;
    static void bind(platform::runtime::Binding<Jigsaw>& b) { b.inherit<EventActor>(); }
    void onFrame() override;

private:
    // Signed step whose sign is the direction; y grows downwards, so a negative value raises the
    // picture.
    double _dir = -0.25;  // up first
};

class NewYearObject : public qxgame::display::Actor {
    MUDRIK_BINDABLE(NewYearObject, "game.actor.NewYearObject")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<NewYearObject>& b) { b.inherit<Actor>(); }
    void onInit() override;
    void onFrame() override;

private:
    bool _ended = false;
};

class WarpDoor : public qxgame::display::Actor {
    MUDRIK_BINDABLE(WarpDoor, "game.actor.WarpDoor")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<WarpDoor>& b);
    std::string warpTarget, warpTo;
    // Public and read by hasPolt on each query, so clearing it silences the door and setting it
    // again makes it answer.
    bool isCanAsk = true;
    void onInit() override;
    bool hasPolt() const override { return isCanAsk; }
    void onPoltEvent() override;
};

}  // namespace game::actor
