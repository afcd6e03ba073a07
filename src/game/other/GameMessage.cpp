#include "game/other/GameMessage.hpp"

#include "game/other/MessageImage.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/log.hpp"

namespace game::other {

std::shared_ptr<GameMessage> GameMessage::create(const std::string& message) {
    auto m = std::make_shared<GameMessage>(message);
    m->init();
    return m;
}

void GameMessage::onCreateSkin(const std::string& message, double wz, double hz) {
    // The framework's text field, read larger, over the game's own bubble picture.
    Dialog::onCreateSkin(message, wz, hz);
    autoRemove(false);
    if (_image) {
        _image->removeFromParent(true);
        _image = nullptr;
    }
    auto& assets = qxgame::core::DataCore::otherAssets;
    auto atlas = assets ? assets->getTextureAtlas("com") : nullptr;
    if (auto texture = atlas ? atlas->getTexture("com_dialog_box") : nullptr) {
        auto image = MessageImage::create(texture);
        image->setScale9Grid(platform::display::Rectangle{32, 10, 3, 3});
        _image = image;
        addChildAt(_image, 0);
    } else {
        qxgame::log("对话框图片缺失", "com", "com_dialog_box");
    }
    if (_text) _text->setScale(0.75);
    setPivotX(-24);
}

void GameMessage::setScaleX(double v) {
    Dialog::setScaleX(v);
    setPivotX(24 * v);
}

}  // namespace game::other
