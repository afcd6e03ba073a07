#pragma once
// The base of what floats up from a hit: it holds still, then rises and fades, and leaves
// its parent once it has faded out.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/display/Image.hpp"

#include "qxgame/display/DisplayObjectContainer.hpp"

namespace qxgame::display {

class FeedbackDisplay : public DisplayObjectContainer {
    MUDRIK_BINDABLE(FeedbackDisplay, "qxgame.display.FeedbackDisplay")
public:
    static inline const std::string SELF = "self";    // caused by the hero
    static inline const std::string ENEMY = "enemy";  // caused by anyone else

    explicit FeedbackDisplay(const std::string& type = "");
    static void bind(platform::runtime::Binding<FeedbackDisplay>& b);

    int holdTime = 40;  // logic steps before it starts to rise and fade

    // Replaces the world object's step: no movement hooks, no drawing, no culling.
    void onFrame() override;
    // Only detached, never disposed: its glyph and atlas textures are shared and stay. One made
    // through its world's pool goes back to it.
    void discarded() override;
    // Shown again by the pool: back to how it stood before its first step (the caller places it).
    // A class whose steps change more of its own state puts that back too.
    virtual void restart();

protected:
    // The first picture of the fight-state atlas under the prefix, set up as feedbacks show
    // it (small, slanted, centred, a little below); null without the atlas or the picture.
    static std::shared_ptr<platform::display::Image> statePicture(const std::string& prefix);

private:
    friend class FeedbackPool;
    bool _started = false;
    int _startHoldTime = 0;
    double _startAlpha = 1;
    // What the pool made it from; empty for one made without the pool.
    std::string _poolClass;
    std::vector<platform::runtime::Value> _poolArgs;
};

// A world's faded-out feedbacks, shown again by a hit that would make the same one: a fight shows
// the same few numbers over and over, and each new one cost a dozen allocations. Any class the
// registry makes takes part; one is the same when made by the same class from equal arguments.
class FeedbackPool {
public:
    // Room for all from the start: the first hits of a fight would grow it step by step.
    FeedbackPool() { _idle.reserve(kKept); }
    // A kept one (restarted), else a new one from the registry; null when the class makes none.
    std::shared_ptr<platform::display::DisplayObject> make(const std::string& cls,
                                                           std::span<const platform::runtime::Value> args);
    void put(const std::shared_ptr<FeedbackDisplay>& f);
    void clear() { _idle.clear(); }
    size_t size() const { return _idle.size(); }

private:
    static constexpr size_t kKept = 64;  // the oldest goes first
    std::vector<std::shared_ptr<FeedbackDisplay>> _idle;
};

// Registers the damage number and the dodge picture under their qualified names.
void registerFeedbackClasses();

}  // namespace qxgame::display
