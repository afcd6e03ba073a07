#include "game/other/GameSpoils.hpp"

#include "platform/display/TextureAtlas.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/log.hpp"

namespace game::other {

namespace {
std::shared_ptr<platform::display::Texture> picture(const std::string& atlasName, const std::string& name) {
    auto& assets = qxgame::core::DataCore::otherAssets;
    auto atlas = assets ? assets->getTextureAtlas(atlasName) : nullptr;
    return atlas && !name.empty() ? atlas->getTexture(name) : nullptr;
}
}  // namespace

std::pair<std::string, std::string> GameSpoils::iconOf(const std::string& id, const std::string& icon) {
    if (id == "1001") return {"com", "gift_diamond"};
    if (id == "1002") return {"com", "gift_gold"};
    if (picture("icon", icon)) return {"icon", icon};
    return {"com", icon};
}

void GameSpoils::onInit() {
    BodyDisplayObject::onInit();
    std::string icon = item ? item->xmlData().attribute("icon").value() : "";
    auto [atlas, name] = iconOf(targetName(), icon);
    if (auto texture = picture(atlas, name)) return create(texture);
    qxgame::log("掉落物图标缺失", atlas, name.empty() ? targetName() : name);
}

void GameSpoils::create(std::shared_ptr<platform::display::Texture> texture) {
    Spoils::create(std::move(texture));
    display->readjustSize();
    display->setPivotX(display->width() / 2);
    display->setPivotY(display->height() / 2);
    display->setScale(0.6);
}

void GameSpoils::onFrame() {
    if (time > 0) --time;
    Spoils::onFrame();
    isHitMap = time == 0;
}

void GameSpoils::bind(platform::runtime::Binding<GameSpoils>& b) {
    b.inherit<Spoils>();
    b.property("time", &GameSpoils::time);
}

}  // namespace game::other
