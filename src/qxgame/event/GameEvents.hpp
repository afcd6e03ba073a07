/*
 * Groups string constants in structs that serve only as scopes and hold no data per object; being
 * inline, each string is one object shared by all sources that include the header.
 */
#pragma once
// Event names of the core and of display objects, and a role's terrain-contact states.
#include <string>

namespace qxgame::event {

struct GameCoreEvent {
    static inline const std::string LOAD_NUMBER = "load_number";
    static inline const std::string FILELOADED = "file_loaded";
    // The text does not follow the underscore spelling of its neighbours, so use the constant
    // instead of deriving the string from its name.
    static inline const std::string GAME_CORE_INIT_COMPLETE = "gameCoreInitComplete";
    static inline const std::string WORLD_LOADING_START = "world_loading_start";
    static inline const std::string WORLD_CREATED = "world_created";
};

struct GameDisplayEvent {
    static inline const std::string TARGET_FRAME = "target_frame";
    static inline const std::string PLAYED = "played";
    static inline const std::string DRAW_FRAME = "draw_frame";
    static inline const std::string UPDATE_LEVEL = "update_level";
    static inline const std::string ROLE_DIE = "role_die";
};

struct GameMapHitType {
    static inline const std::string HIT = "hit";
    static inline const std::string OUT = "out";
    static inline const std::string OVER = "over";
};

}  // namespace qxgame::event
