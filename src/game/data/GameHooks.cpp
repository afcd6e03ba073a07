#include "game/data/GameHooks.hpp"

namespace game::data {

GameHooks::GameHooks()
    : hero([] { return std::optional<HeroState>(); }),
      worldBackground([] { return std::string(); }),
      dropSpoils([](const std::string&, int32_t, double, double) {}),
      initTaskTag([] {}),
      placeCampfire([](double, double) {}),
      updateEQ([] {}),
      showTips([] {}),
      openGoldSupplement([](std::function<void()>, int32_t) {}),
      openDiamondSupplement([](std::function<void()>) {}),
      showGetThing([](const platform::runtime::Value&) {}),
      updateStoreCurrency([] {}),
      noviceCanDisplay([](const std::string&) { return false; }),
      noviceShow([](const std::string&) {}),
      playEffect([](const std::string&) {}),
      // Without a clock of the views the call simply happens now.
      delayedCall([](double, std::function<void()> fn) {
          if (fn) fn();
      }) {}

GameHooks& hooks() {
    static GameHooks h;
    return h;
}

}  // namespace game::data
