#pragma once

namespace qxgame::debug {

// Developer switches; all off in a normal run.
struct Debug {
    static inline bool IS_SHOW_ROLE_LINE = false;
    static inline bool IS_DRAW_DEBUG_PHYSICS = false;
    static inline bool UNAI = false;
    static inline bool IS_UNSAVE = false;
};

}  // namespace qxgame::debug
