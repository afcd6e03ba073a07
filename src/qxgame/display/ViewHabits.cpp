/*
 * Collects the steps that views share: building a view from its document, fitting it to the stage,
 * styling labels, animating buttons and finding pictures. Stage sizes go through one lookup that
 * falls back to the current stage. Press and release both go through one scaling helper, and
 * lookups that fail are logged here rather than thrown.
 */
#include "qxgame/display/ViewHabits.hpp"

#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/log.hpp"

namespace qxgame::display::habits {

using namespace platform;

namespace {
// An object not yet on the stage has none of its own, so the current stage answers for it; the
// result can still be null.
platform::display::Stage* stageOf(platform::display::DisplayObject* on) {
    auto* s = on ? on->stage() : nullptr;
    return s ? s : platform::display::Stage::current();
}

void scaleTo(platform::display::DisplayObject& button, double scale) {
    auto target = std::static_pointer_cast<runtime::Bindable>(button.shared_from_this());
    auto& j = anim::Juggler::shared();
    // The running tween goes first; otherwise a quick release would leave the press and release
    // tweens pulling the scale two ways.
    j.removeTweens(&button);
    j.tween(target, 0.1)->scaleTo(scale);
}
}  // namespace

bool build(const std::string& name, runtime::Bindable& target, std::initializer_list<const char*> required) {
    std::string document = "ui/view/" + name + ".json";
    if (!core::DataCore::getJSON(name).isObject()) {
        log("界面文档缺失", document);
        return false;
    }
    // Building comes before the check, since the fields are filled by it; after a false the target
    // may therefore be partly filled.
    core::DataCore::buildUi(name, true, &target);
    std::string missing;
    for (const char* field : required)
        if (target.getField(field).isNullish()) missing += (missing.empty() ? "" : ",") + std::string(field);
    if (missing.empty()) return true;
    log("界面文档缺少元素", document, missing);
    return false;
}

double stageWidth(platform::display::DisplayObject* on) {
    auto* s = stageOf(on);
    return s ? s->stageWidth() : 800;
}

double stageHeight(platform::display::DisplayObject* on) {
    auto* s = stageOf(on);
    return s ? s->stageHeight() : 550;
}

void labelStyle(platform::ui::Label* label, double size, uint32_t color, const std::string& font) {
    if (!label) return;
    auto format = label->textFormat();
    format.font = font;
    format.size = size;
    format.color = color;
    label->setTextFormat(format);
}

void fitToStage(platform::display::DisplayObject* bgColor, platform::display::DisplayObject* content) {
    if (!bgColor) return;
    double w = stageWidth(bgColor), h = stageHeight(bgColor);
    // Measured before the width changes. A backdrop of 800 on a stage of 1000 gains 200, so the
    // content moves by 100; a second call gains 0 and moves nothing.
    double gain = w - bgColor->width();
    bgColor->setWidth(w);
    bgColor->setHeight(h);
    if (content) content->setX(content->x() + gain / 2);
}

void asButton(platform::display::DisplayObject* sprite) {
    if (auto* c = sprite ? sprite->asContainer() : nullptr) c->setTouchGroup(true);
}

void pressDown(platform::display::DisplayObject& button, bool sound) {
    scaleTo(button, 0.95);
    if (sound && core::GameCore::soundCore) core::GameCore::soundCore->playEffect(BUTTON_SOUND);
}

void pressUp(platform::display::DisplayObject& button) {
    scaleTo(button, 1);
}

void openView(const std::shared_ptr<platform::display::DisplayObject>& view, bool isModal) {
    core::SceneCore::pushView(view, isModal, qxgame::ui::Fade::cls());
}

void closeView(const std::shared_ptr<platform::display::DisplayObject>& view, bool isDispose) {
    core::SceneCore::removeView(view, qxgame::ui::Fade::cls(), isDispose);
}

std::shared_ptr<platform::display::Texture> texture(const std::string& name, const std::string& user) {
    auto t = core::DataCore::getTexture(name);
    // The main store is asked first, so its picture wins over one of the same name in the other
    // store.
    if (!t)
        if (auto store = core::DataCore::otherStore()) t = store->getTexture(name);
    if (!t) log("缺少图片", name, user);
    return t;
}

std::string fieldText(const platform::runtime::Value& row, const char* key) {
    if (!row.isObject()) return "";
    const platform::runtime::Value& f = row.get(key);
    return f.isNullish() ? "" : platform::runtime::toString(f);
}

}  // namespace qxgame::display::habits
