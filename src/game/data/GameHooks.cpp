/*
 * Supplies a harmless default for each slot through which the data reach the world, the HUD and
 * the views, and holds the one shared set of them. The data can therefore run before any of those
 * sides exists. An owner replaces a slot by assigning to it through hooks().
 */
#include "game/data/GameHooks.hpp"

#include "platform/display/DisplayObject.hpp"
#include "qxgame/data/RoleAttributeData.hpp"

namespace game::data {

// Callers invoke the slots without testing them, and calling an empty std::function throws. A new
// slot therefore needs a default here, and a side that goes away must put back a callable, not an
// empty function.
GameHooks::GameHooks()
    : hero([] { return std::optional<HeroState>(); }),
      worldBackground([] { return std::string(); }),
      dropSpoils([](const std::string&, int32_t, double, double) {}),
      dropNewSpoils([](const std::string&, int32_t, double, double) {}),
      initTaskTag([] {}),
      placeCampfire([](double, double) {}),
      isCanShow([] { return false; }),
      pushVMessage([](const std::string&, double, double) {}),
      pushVMessageObject([](std::shared_ptr<platform::display::DisplayObject>) {}),
      vmessage([] { return std::shared_ptr<platform::display::DisplayObject>(); }),
      removeVMessage([] {}),
      openDoor([] { return false; }),
      updateEQ([] {}),
      showTips([] {}),
      updateHead([] {}),
      hitRole([](std::shared_ptr<platform::runtime::HostObject>) {}),
      openGoldSupplement([](std::function<void()>, int32_t) {}),
      openDiamondSupplement([](std::function<void()>) {}),
      showGetThing([](const platform::runtime::Value&) {}),
      updateStoreCurrency([] {}),
      noviceCanDisplay([](const std::string&) { return false; }),
      noviceShow([](const std::string&) {}),
      openCookingView([] {}),
      openMonsterVideoView([] {}),
      heroRole([] { return std::shared_ptr<platform::runtime::HostObject>(); }),
      attributeOf([](const platform::runtime::HostObject&) {
          return std::shared_ptr<qxgame::data::RoleAttributeData>();
      }),
      hurtHero([](int32_t) {}),
      hurtNumber([](platform::runtime::HostObject&, int32_t, double) {}),
      goldenTime([](platform::runtime::HostObject&, int32_t) {}),
      heroTroopId([](int32_t) {}),
      updateAttackUp([] {}),
      closeStore([] {}),
      playEffect([](const std::string&) {}),
      // Without a clock of the views the call simply happens now.
      delayedCall([](double, std::function<void()> fn) {
          if (fn) fn();
      }) {}

// The set is built on the first call, so code that runs during static initialisation can use it
// too. Callers get a reference, so a slot assigned by one is seen by the rest.
GameHooks& hooks() {
    static GameHooks h;
    return h;
}

}  // namespace game::data
