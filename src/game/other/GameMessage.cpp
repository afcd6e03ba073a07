#include "game/other/GameMessage.hpp"

#include "game/other/MessageImage.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/log.hpp"

namespace game::other {

using platform::display::TextField;
using platform::display::TextFormat;

std::shared_ptr<GameMessage> GameMessage::create(const std::string& message) {
    auto m = std::make_shared<GameMessage>(message);
    m->init();
    return m;
}

void GameMessage::onCreateSkin(const std::string&, double wz, double hz) {
    autoRemove(false);
    auto& assets = qxgame::core::DataCore::otherAssets;
    auto atlas = assets ? assets->getTextureAtlas("com") : nullptr;
    if (auto texture = atlas ? atlas->getTexture("com_dialog_box") : nullptr) {
        auto image = MessageImage::create(texture);
        image->setScale9Grid(platform::display::Rectangle{32, 10, 3, 3});
        _image = image;
        addChild(_image);
    } else {
        qxgame::log("对话框图片缺失", "com", "com_dialog_box");
    }
    TextFormat f;
    f.font = "Verdana";
    f.size = 24;
    f.horizontalAlign = "left";
    f.verticalAlign = "bottom";
    _text = TextField::create(wz * 2, hz * 2, "", f);
    _text->setY(_text->y() - 8);
    _text->setScale(0.75);
    addChild(_text);
    setPivotX(-24);
}

void GameMessage::setScaleX(double v) {
    Dialog::setScaleX(v);
    setPivotX(24 * v);
}

}  // namespace game::other
