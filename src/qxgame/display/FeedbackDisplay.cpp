#include "qxgame/display/FeedbackDisplay.hpp"

#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/MissFeedback.hpp"
#include "qxgame/display/NumberFeedback.hpp"

namespace qxgame::display {

using namespace platform;
namespace pd = platform::display;

FeedbackDisplay::FeedbackDisplay(const std::string&) {}

void FeedbackDisplay::bind(runtime::Binding<FeedbackDisplay>& b) {
    b.inherit<DisplayObjectContainer>();
    b.property("holdTime", &FeedbackDisplay::holdTime);
}

void FeedbackDisplay::onFrame() {
    --holdTime;
    if (holdTime <= 0) {
        setY(y() - 1);
        setAlpha(alpha() - 0.1);
    }
    if (alpha() <= 0) discarded();
}

void FeedbackDisplay::discarded() {
    removeFromParent(false);
}

std::shared_ptr<pd::Image> FeedbackDisplay::statePicture(const std::string& prefix) {
    auto& store = core::DataCore::otherAssets;
    auto atlas = store ? store->getTextureAtlas("fightState") : nullptr;
    if (!atlas) return nullptr;
    auto names = atlas->getNames(prefix);
    if (names.empty()) return nullptr;
    auto texture = atlas->getTexture(names.front());
    if (!texture) return nullptr;
    auto picture = pd::Image::create(texture);
    picture->setScale(0.2);
    picture->setSkewX(0.25);
    picture->setPivotX(texture->width() / 2);
    picture->setPivotY(texture->height() / 2);
    picture->setY(16);
    return picture;
}

void registerFeedbackClasses() {
    auto& registry = runtime::ClassRegistry::global();
    registry.add("qxgame.display.NumberFeedback", [](runtime::Args a) {
        const runtime::Value& kind = runtime::arg(a, 1);
        return std::static_pointer_cast<runtime::HostObject>(std::make_shared<NumberFeedback>(
            runtime::toInt32(runtime::arg(a, 0)), kind.isNullish() ? std::string() : runtime::toString(kind),
            runtime::toBoolean(runtime::arg(a, 2))));
    });
    registry.add("qxgame.display.MissFeedback", [](runtime::Args a) {
        const runtime::Value& kind = runtime::arg(a, 0);
        return std::static_pointer_cast<runtime::HostObject>(
            std::make_shared<MissFeedback>(kind.isNullish() ? std::string() : runtime::toString(kind)));
    });
}

}  // namespace qxgame::display
