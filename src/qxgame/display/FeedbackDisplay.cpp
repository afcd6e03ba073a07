/*
 * Counts down a hold time, then lifts and fades the picture until it detaches itself. If a pool
 * made it, it goes back there and can be shown again for a request with the same class and
 * arguments. The first step records the hold time and alpha that restart() puts back, so both must
 * be set before then.
 */
#include "qxgame/display/FeedbackDisplay.hpp"

#include <algorithm>

#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/MissFeedback.hpp"
#include "qxgame/display/NumberFeedback.hpp"
#include "qxgame/display/World.hpp"

namespace qxgame::display {

using namespace platform;
namespace pd = platform::display;

FeedbackDisplay::FeedbackDisplay(const std::string&) {}

void FeedbackDisplay::bind(runtime::Binding<FeedbackDisplay>& b) {
    b.inherit<DisplayObjectContainer>();
    b.property("holdTime", &FeedbackDisplay::holdTime);
}

void FeedbackDisplay::onFrame() {
    if (!_started) {
        _started = true;
        _startHoldTime = holdTime;
        _startAlpha = alpha();
    }
    --holdTime;
    // With holdTime 40 the first 39 steps stand still and the 40th already rises by 1 and loses
    // 0.1 alpha; from full alpha the fade takes about ten steps.
    if (holdTime <= 0) {
        setY(y() - 1);
        setAlpha(alpha() - 0.1);
    }
    if (alpha() <= 0) discarded();
}

void FeedbackDisplay::discarded() {
    // Detached before it is pooled, because make() passes over an entry that still has a parent.
    removeFromParent(false);
    if (_poolClass.empty()) return;
    if (auto w = world.lock())
        w->feedbackPool().put(std::static_pointer_cast<FeedbackDisplay>(shared_from_this()));
}

void FeedbackDisplay::restart() {
    // Before the first step nothing was recorded, and restoring would overwrite holdTime with 0.
    if (!_started) return;
    holdTime = _startHoldTime;
    setAlpha(_startAlpha);
}

std::shared_ptr<pd::DisplayObject> FeedbackPool::make(const std::string& cls,
                                                      std::span<const runtime::Value> args) {
    auto same = [&](const FeedbackDisplay& f) {
        if (f._poolClass != cls || f._poolArgs.size() != args.size()) return false;
        for (size_t i = 0; i < args.size(); ++i)
            if (!f._poolArgs[i].strictEquals(args[i])) return false;
        return true;
    };
    // Searched from the newest entry back; the loop returns right after its erase, so the shifted
    // indices are not used again.
    for (size_t i = _idle.size(); i-- > 0;) {
        auto& f = _idle[i];
        if (f->disposed() || f->parent() || !same(*f)) continue;
        // Moved out first because f refers into the vector, and the erase shifts or destroys that
        // slot.
        auto found = std::move(f);
        _idle.erase(_idle.begin() + static_cast<std::ptrdiff_t>(i));
        found->restart();
        return found;
    }
    auto made =
        std::dynamic_pointer_cast<pd::DisplayObject>(runtime::ClassRegistry::global().create(cls, args));
    // Other display classes are returned without the pool's mark and so are not kept for reuse.
    if (auto* f = dynamic_cast<FeedbackDisplay*>(made.get())) {
        f->_poolClass = cls;
        f->_poolArgs.assign(args.begin(), args.end());
    }
    return made;
}

void FeedbackPool::put(const std::shared_ptr<FeedbackDisplay>& f) {
    // The search keeps one feedback from being listed twice, which could hand it to two hits at
    // once.
    if (!f || f->disposed() || std::find(_idle.begin(), _idle.end(), f) != _idle.end()) return;
    if (_idle.size() == kKept) _idle.erase(_idle.begin());
    _idle.push_back(f);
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
    // The pivot is half the unscaled texture: one 200 wide turns about 100 and, before the slant,
    // shows 40 wide.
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
        // A nullish kind becomes an empty string here instead of going through toString().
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
