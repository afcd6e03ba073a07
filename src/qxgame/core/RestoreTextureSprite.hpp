#pragma once
// The loading picture's display: a plain cover. Subclasses add what shows on it.
#include "platform/display/Sprite.hpp"

namespace qxgame::core {

class RestoreTextureUtils;

class RestoreTextureSprite : public platform::display::Sprite {
public:
    RestoreTextureUtils* utils = nullptr;
    // scale: how much the start-up picture was scaled to fill the screen's height.
    virtual void init(double scale) { (void)scale; }
    virtual void show() {}
    virtual void clear() {}
};

}  // namespace qxgame::core
