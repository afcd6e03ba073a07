/*
 * Small free functions without state of their own that the shop views share. Touch handlers pass
 * the event through touchOn and then test the phase, and the picture, sound and label helpers
 * reach the core objects so that views need not test for a missing atlas or sound core.
 */
#include "game/view/ShopHabits.hpp"

#include "platform/display/Events.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/log.hpp"

namespace game::view::shop {

using namespace platform;

const display::Touch* touchOn(runtime::Event& e, display::DisplayObject* view) {
    // The cast gives null for an event of another type, which then counts as no touch.
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    return te ? te->getTouch(view) : nullptr;
}

bool began(const display::Touch& t) {
    return t.phase == display::TouchPhase::BEGAN;
}

bool ended(const display::Touch& t) {
    return t.phase == display::TouchPhase::ENDED;
}

std::shared_ptr<display::Texture> picture(const std::string& atlas, const std::string& name,
                                          const std::string& user, bool logMissing) {
    auto a = qxgame::core::DataCore::getTextureAtlas(atlas);
    // The atlas is asked only when it exists and the name is not empty. Every other case ends as a
    // null texture and shares the log line below.
    auto t = a && !name.empty() ? a->getTexture(name) : nullptr;
    if (!t && logMissing) qxgame::log("缺少图片", atlas + "/" + name, user);
    return t;
}

void playSound(const std::string& name) {
    if (auto& sound = qxgame::core::GameCore::soundCore) sound->playEffect(name);
}

void centred(ui::Label* label, double size, uint32_t color) {
    if (!label) return;
    qxgame::display::habits::labelStyle(label, size, color);
    // This is a copy, read after labelStyle has run, so the centring is added to that style and
    // must be set back on the label.
    auto format = label->textFormat();
    format.horizontalAlign = format.verticalAlign = "center";
    label->setTextFormat(format);
}

// The view must be owned by a shared pointer, as shared_from_this needs one.
void close(display::DisplayObject& view) {
    if (!view.parent()) return;
    qxgame::core::SceneCore::removeView(
        std::static_pointer_cast<display::DisplayObject>(view.shared_from_this()));
}

}  // namespace game::view::shop
