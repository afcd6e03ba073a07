/*
 * Gives Game one maker for each of five data books, so it can build them through shared pointers
 * without naming their classes. Registering builds nothing: a book is constructed only when its
 * maker is called.
 */
#include "game/data/Game.hpp"
#include "game/data/GameMenuData.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/data/KillCountData.hpp"
#include "game/data/MonsterAttrData.hpp"
#include "game/data/MonsterDropData.hpp"

namespace game::data {

void registerGameBooks() {
    Game::makers.killData = [] { return std::make_shared<KillCountData>(); };
    Game::makers.taskData = [] { return std::make_shared<GameTaskData>(); };
    Game::makers.menuData = [] { return std::make_shared<GameMenuData>(); };
    Game::makers.monsterDropData = [] { return std::make_shared<MonsterDropData>(); };
    Game::makers.monsterAttrData = [] { return std::make_shared<MonsterAttrData>(); };
}

}  // namespace game::data
