/*
 * Builds tables from sprite names to full class names and hands each to SceneryTable under its own
 * table name. Each region function fills a local map, through put where several sprites share a
 * class, and moves it into the table store; the two shortest pass their few pairs directly. Class
 * names are plain text here, so the compiler does not notice a misspelt one. registerSceneryTables
 * runs all the builders.
 */
#include "game/scenery/SceneryInclude.hpp"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "qxgame/tmx/SceneryTable.hpp"

namespace game::scenery {

namespace {

using Fields = std::map<std::string, std::string, std::less<>>;

// The one class used here from outside "game.actor.", hence spelt out in full. It is a std::string
// built during static initialisation, so registerSceneryTables must not be called from another
// source file's static initialiser, which might run earlier.
const std::string kMoveSteps = "qxgame.display.MoveSteps";

// Takes the short class name: "Ladder" gives "game.actor.Ladder". A name that already holds its
// package must not go through here.
std::string actor(const std::string& name) {
    return "game.actor." + name;
}

// Sprite names that all come to life as one class.
void put(Fields& f, std::initializer_list<const char*> sprites, const std::string& cls) {
    // Assignment by key means that a sprite listed twice in one table keeps the class given last,
    // without a warning.
    for (auto* s : sprites) f[s] = cls;
}

// The number in a sprite name can matter: forest_spikeweed01 is a DThorn, while 02 to 04 are
// SeaUrchin. Thorns and cactuses, on the other hand, share the class Cactus.
void forest() {
    Fields f;
    f["forest_terrace02"] = kMoveSteps;
    f["forest_flyinsect"] = actor("LightSprite");
    f["forest_ladder"] = actor("Ladder");
    f["forest_water"] = actor("Water");
    f["forest_spikeweed01"] = actor("DThorn");
    f["forest_wood"] = actor("Bridge");
    f["forest_terrace01"] = actor("DisappearStep");
    f["forest_box"] = actor("Box");
    put(f, {"forest_mushroom01", "forest_mushroom02"}, actor("LuminousActor"));
    f["forest_treasure"] = actor("TreasureChest");
    put(f, {"forest_spikeweed02", "forest_spikeweed03", "forest_spikeweed04"}, actor("SeaUrchin"));
    put(f, {"forest_thorns02", "forest_thorns01"}, actor("Cactus"));
    f["forest_switch"] = actor("ScaleYSwitch");
    put(f, {"forest_cactus01", "forest_cactus02", "forest_cactus03"}, actor("Cactus"));
    f["forest_fruit"] = actor("Apple");
    f["forest_rockfall"] = actor("Stone");
    // Keys need no region prefix. The board and the newyear sprites belong to this table under
    // their own names, so an atlas that names another table does not get them from here.
    f["board"] = actor("Board");
    put(f,
        {"newyear_lamp1", "newyear_lamp2", "newyear_lantern1", "newyear_lantern2", "newyear_lantern3",
         "newyear_lantern4", "newyear_pumpkin_leaves", "newyear_stick", "newyear_tree1", "newyear_tree2"},
        actor("NewYearObject"));
    // The map is moved out, so entries have to be set before this call; f must not be relied on
    // afterwards.
    qxgame::tmx::SceneryTable::add("game.scenery.Forest", std::move(f));
}

// Similar names do not carry their class over from one region to another: cave_water is Poison
// here, while forest_water is Water.
void cave() {
    Fields f;
    f["cave_move"] = kMoveSteps;
    f["cave_water"] = actor("Poison");
    f["cave_door"] = actor("WarpDoor");
    f["cave_jump"] = actor("JumpSprite");
    f["cave_jump02"] = actor("JumpSpriteHead");
    f["cave_terrace"] = kMoveSteps;
    f["cave_rotate01"] = actor("RotateActore");
    put(f, {"cave_pillar01", "cave_pillar02"}, actor("Steel"));
    put(f, {"cave_thorn01", "cave_thorn02"}, actor("BarbedFence"));
    f["cave_rotate03"] = actor("OneSwitchDisplay");
    f["cave_cloud"] = actor("CloudStep");
    put(f,
        {"cave_crystal01", "cave_crystal02", "cave_crystal03", "cave_plant04", "cave_plant05", "cave_plant07",
         "cave_plant03"},
        actor("LuminousActor"));
    // Neighbouring numbers again differ in class: stone04 is a DThorn, stone05 a KillStone.
    f["cave_stone04"] = actor("DThorn");
    f["cave_stone05"] = actor("KillStone");
    qxgame::tmx::SceneryTable::add("game.scenery.Cave", std::move(f));
}

void desert() {
    Fields f;
    put(f, {"desert_move", "desert_shelf", "desert_terrace"}, kMoveSteps);
    f["desert_door"] = actor("WarpDoor");
    // Cactus2 is a different class name from the Cactus used in the forest table.
    f["desert_spikeweed"] = actor("Cactus2");
    qxgame::tmx::SceneryTable::add("game.scenery.Desert", std::move(f));
}

void volcano() {
    Fields f;
    put(f, {"volcano_move", "volcano_terrace"}, kMoveSteps);
    f["volcano_cloud"] = actor("CloudStep");
    f["volcano_magma01"] = actor("FireWater");
    f["volcano_plant09"] = actor("DThorn");
    put(f, {"volcano_fence", "volcano_fence2"}, actor("Fence"));
    // Lava and the magma above are separate classes: the three lava sprites become Lava,
    // volcano_magma01 becomes FireWater.
    put(f, {"volcano_lava01", "volcano_lava02", "volcano_lava03"}, actor("Lava"));
    qxgame::tmx::SceneryTable::add("game.scenery.Volcano", std::move(f));
}

void glacier() {
    Fields f;
    put(f, {"glacier_move", "glacier_platform"}, kMoveSteps);
    f["glacier_snowball"] = actor("Snowball");
    f["glacier_water"] = actor("Water");
    f["glacier_thorn"] = actor("DThorn");
    f["glacier_ladder"] = actor("Ladder");
    f["glacier_ice03"] = actor("Ice3");
    qxgame::tmx::SceneryTable::add("game.scenery.Glacier", std::move(f));
}

// Repeats the glacier_water pair of the Glacier table. An atlas names one table, so a sprite
// needed under both names has to be listed in both; a change of its class belongs in both places.
void shtimp() {
    qxgame::tmx::SceneryTable::add("game.scenery.Shtimp", {{"glacier_water", actor("Water")}});
}

void weapons() {
    qxgame::tmx::SceneryTable::add(
        "game.scenery.Weapons",
        {{"caidao", actor("WeaponsItem")}, {"kuaizi", actor("TreeKuaizi")}, {"guochan", actor("Guochan")}});
}

void common() {
    Fields f;
    // Food, coins, debris and the treasure box all become TreasureChest, so the class name alone
    // does not tell them apart.
    put(f, {"treasure_box_0", "chayedan", "debris_0",  "debris_1",
            "debris_2",       "debris_3", "debris_4",  "diamond",
            "doufu",          "fanqie",   "fantuan",   "fengmi",
            "gold",           "huanggua", "jiangliao", "jichi",
            "jidan",          "lajiao",   "li",        "liulian",
            "mian",           "mogu",     "niunai",    "pingguo",
            "putao",          "qiezi",    "rou",       "shi",
            "tang",           "xia",      "xiangcai",  "xiangchang",
            "xiangjiao",      "xie",      "xigua",     "yu",
            "yuebing",        "zhangyu"},
        actor("TreasureChest"));
    f["tree"] = actor("Fruit");
    f["wood"] = actor("Wood");
    f["scroll"] = actor("Jigsaw");
    f["cage"] = actor("Cage");
    qxgame::tmx::SceneryTable::add("game.scenery.Common", std::move(f));
}

void food() {
    Fields f;
    // Both ends are included and the numbers are not padded: the keys run from "backpack_food_1"
    // to "backpack_food_22". A further food sprite needs a higher limit here.
    for (int i = 1; i <= 22; ++i) f["backpack_food_" + std::to_string(i)] = actor("TreasureChest");
    qxgame::tmx::SceneryTable::add("game.scenery.Food", std::move(f));
}

}  // namespace

// The nine builders use nine different table names and none reads another's result. A new region
// needs its own builder and a call here.
void registerSceneryTables() {
    forest();
    cave();
    desert();
    volcano();
    glacier();
    weapons();
    common();
    shtimp();
    food();
}

}  // namespace game::scenery
