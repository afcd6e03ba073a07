#pragma once
// A darkness overlay drawn through a render texture, with light holes that follow display objects.
// Whoever creates it calls update once a step.
#include <memory>
#include <vector>

#include "platform/display/Image.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/display/Sprite.hpp"

namespace qxgame::display {

class DisplayObjectContainer;
class FogSprite;

class FogSystem : public platform::display::Image {
public:
    static constexpr int WIDTH = 1624, HEIGHT = 1024;

    FogSystem();
    static std::shared_ptr<FogSystem> create() { return std::make_shared<FogSystem>(); }

    double darkness = 0.9;

    // A new hole for the display, starting at scale 0 at its position; the display keeps it too.
    std::shared_ptr<FogSprite> addFog(const std::shared_ptr<DisplayObjectContainer>& display, double sx,
                                      double sy);
    void update();
    // The overlay's alpha is its darkness.
    void setAlpha(double v) override { darkness = v; }
    void dispose() override;

    const std::vector<std::shared_ptr<FogSprite>>& fogs() const { return _fogs; }
    const std::shared_ptr<platform::display::Sprite>& fogLayer() const { return _layer; }
    const std::shared_ptr<platform::display::RenderTexture>& renderTexture() const { return _renderTexture; }

private:
    FogSystem(std::shared_ptr<platform::display::RenderTexture> rt);
    std::shared_ptr<platform::display::RenderTexture> _renderTexture;
    std::shared_ptr<platform::display::Sprite> _layer;
    std::vector<std::shared_ptr<FogSprite>> _fogs;
};

}  // namespace qxgame::display
