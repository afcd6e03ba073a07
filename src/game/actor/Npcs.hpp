/*
 * Declares NPC classes that differ from GameActor in small ways: a fixed height, a marker at an
 * offset, or frame behaviour of their own. OffsetPoltActor turns a subclass's poltOffset into the
 * marker position, so Noodle2, Tree and Chocolate1 supply only the offset.
 */
#pragma once
// The NPCs that map data name, each a GameActor with a few differences.
#include <string>

#include "game/actor/GameActor.hpp"

namespace game::actor {

class Coriander : public GameActor {
    MUDRIK_BINDABLE(Coriander, "game.actor.Coriander")
public:
    using GameActor::GameActor;
    static void bind(platform::runtime::Binding<Coriander>& b) { b.inherit<GameActor>(); }
    // Reports a constant in place of the base's height, so it does not follow the picture or its
    // scale.
    double height() const override { return 120; }
};

class Honey : public GameActor {
    MUDRIK_BINDABLE(Honey, "game.actor.Honey")
public:
    using GameActor::GameActor;
    static void bind(platform::runtime::Binding<Honey>& b) { b.inherit<GameActor>(); }
    double height() const override { return 130; }
};

// Bubbles and markers sit at an offset from the position instead of over the bounds.
class OffsetPoltActor : public GameActor {
public:
    using GameActor::GameActor;
    // The returned reference points into _at and changes with the next call; copy it to keep an
    // earlier position.
    const Point& getPoltPos() override;

protected:
    virtual Point poltOffset() const = 0;

private:
    Point _at;
};

class Noodle2 : public OffsetPoltActor {
    MUDRIK_BINDABLE(Noodle2, "game.actor.Noodle2")
public:
    using OffsetPoltActor::OffsetPoltActor;
    // Names GameActor, because OffsetPoltActor in between has no binding of its own.
    static void bind(platform::runtime::Binding<Noodle2>& b) { b.inherit<GameActor>(); }

protected:
    // Follows the way the actor faces: scaleX 1 puts the marker 32 left, scaleX -1 puts it 32
    // right.
    Point poltOffset() const override { return {-32 * scaleX(), -260}; }
};

class Tree : public OffsetPoltActor {
    MUDRIK_BINDABLE(Tree, "game.actor.Tree")
public:
    using OffsetPoltActor::OffsetPoltActor;
    static void bind(platform::runtime::Binding<Tree>& b) { b.inherit<GameActor>(); }

protected:
    Point poltOffset() const override { return {0, -180}; }
};

class Chocolate1 : public OffsetPoltActor {
    MUDRIK_BINDABLE(Chocolate1, "game.actor.Chocolate1")
public:
    using OffsetPoltActor::OffsetPoltActor;
    static void bind(platform::runtime::Binding<Chocolate1>& b);
    void hideBody();
    // Runs off to the right, jumps and drops out of the map.
    void run();

protected:
    Point poltOffset() const override { return {0, -180}; }
};

class Cow : public GameActor {
    MUDRIK_BINDABLE(Cow, "game.actor.Cow")
public:
    using GameActor::GameActor;
    static void bind(platform::runtime::Binding<Cow>& b) { b.inherit<GameActor>(); }
    void onFrame() override;
};

class Fairy : public GameActor {
    MUDRIK_BINDABLE(Fairy, "game.actor.Fairy")
public:
    using GameActor::GameActor;
    static void bind(platform::runtime::Binding<Fairy>& b);
    void onInit() override;
    void onFrame() override;
    bool hasPolt() const override;
    void stopRotate() { _rotating = false; }

    Point spot() const { return _spot; }
    int radiusX() const { return _radiusX; }

private:
    // Centre of the circling, set in onInit; the actor's own position keeps moving around it.
    Point _spot;
    int _radiusX = 10, _radiusY = 10;
    double _angle = 0;
    bool _rotating = true;
};

}  // namespace game::actor
