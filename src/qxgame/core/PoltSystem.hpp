#pragma once
// The story runner of one world: plays story steps, walks the hero up to the NPC.
#include <memory>

namespace qxgame::display {
class World;
class Actor;
}

namespace qxgame::core {

class PoltSystem {
public:
    static inline int moveMaxX = 50;
    explicit PoltSystem(display::World* world) : _world(world) {}
    virtual ~PoltSystem() = default;
    bool isRuning = false;
    // Hurries the shown speech bubble.
    virtual void quick() {}
    virtual void onFrame() {}
    virtual void polt(display::Actor&, bool walk = true) { (void)walk; }
    display::World* world() const { return _world; }
    void clearWorld() { _world = nullptr; }

    // Builds the runner of a new world; the story layer installs its own.
    static inline std::unique_ptr<PoltSystem> (*factory)(display::World*) = nullptr;

private:
    display::World* _world;
};

}  // namespace qxgame::core
