#pragma once
// One attack's hit record. A role keeps one for all its attack frames, so every victim of one
// frame receives the same values. The hit rules that read it come with the combat layer.
#include <memory>
#include <string>

namespace platform::runtime {
class HostObject;
}

namespace qxgame::data {

struct BeHitData {
    std::weak_ptr<platform::runtime::HostObject> source;
    int moveX = 0, moveY = 0;
    double armorScale = 0, magicScale = 0;
    int straight = 30;
    int hitVibrationSize = 0;
    int cardFrame = 0;
    std::string hitEffect;
};

}  // namespace qxgame::data
