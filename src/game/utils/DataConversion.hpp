#pragma once
// Turns the flat data tables into the documents the data classes query, and registers them in
// the other-assets store under their names.

namespace pugi {
class xml_node;
}
namespace game::utils {

struct DataConversion {
    static void conversionPropsData(pugi::xml_node table);  // "propsdata"
    static void conversionMenusData(pugi::xml_node table);  // "menus", replacing the table
    static void conversionTasksData(pugi::xml_node table);  // "tasks", replacing the table
};

}  // namespace game::utils
