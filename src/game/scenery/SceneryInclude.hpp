#pragma once
// The scenery tables: for the atlases of a region (or the common pick-ups), which sprite names
// come to life as which map-object class. An atlas names its table in its root attribute
// `class` ("game.scenery.Forest"); sprites a table does not list stay pictures.
namespace game::scenery {

class SceneryInclude {};

// The eight tables the maps need, and Food.
void registerSceneryTables();

}  // namespace game::scenery
