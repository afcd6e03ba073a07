/*
 * Drives a skeletal armature from a role's action name and frame counter. The constructor finds
 * the armature in the JSON skeleton data, builds it through createRole and then makes the body. On
 * an animation tick onShapeChange refreshes the action's frame data, calls onDraw to pick and
 * advance the animation, then moves the counter. onDraw has to come before the counter is
 * compared, because it sets the length in frames.
 */
#include "qxgame/display/DragonRole.hpp"

#include <algorithm>

#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/RoleXMLData.hpp"
#include "qxgame/debug/QXError.hpp"

namespace qxgame::display {

using namespace platform;

DragonRole::DragonRole(const std::string& roleTarget, int x, int y, const std::shared_ptr<World>& w, int fps,
                       double scale, int troop, std::shared_ptr<data::RoleAttributeData> attr)
    : BaseRole(KindKey{}, roleTarget, x, y, w, fps, scale, troop, std::move(attr)) {
    auto root = _roleXmlData->xml()->document_element();
    std::string name = root.attribute("initName").value();
    if (name.empty()) name = roleTarget;
    runtime::Value ske = core::DataCore::getJSON(name + "_ske");
    runtime::Value arm = ske.get("armature");
    if (!arm.isArray() || arm.arrayRef().empty())
        throw debug::QXError("骨骼角色" + roleTarget + "不存在骨骼数据：" + name + "_ske");
    createRole(runtime::toString(arm.arrayRef()[0].get("name")));
    std::shared_ptr<pugi::xml_document> aiDoc;
    // An ai attribute is final: "ordinary" is looked up only when the attribute is absent, and
    // without otherAssets the document stays null.
    if (auto a = root.attribute("ai"))
        aiDoc = core::DataCore::getXml(core::RUtils::getPathName(a.value()));
    else if (auto other = core::DataCore::otherAssets)
        aiDoc = other->getXml("ordinary");
    _aiDoc = aiDoc;
    createBody({});
}

// A skin replaces only the armature shown; the action data still comes from target. Scale and flip
// are applied again to the new display, and _state is dropped because it belonged to the old one.
void DragonRole::createRole(const std::string& target, const std::optional<std::string>& skin) {
    _roleXmlData->parsingAction(target);
    if (_display) _display->removeFromParent(false);
    _display = core::DataCore::createDragonDisplay(skin ? *skin : target, false);
    if (!_display) throw debug::QXError("骨骼角色无法建立骨架：" + (skin ? *skin : target));
    addChild(_display);
    _display->animation().play("待机");
    _display->setScaleX(isFlip ? -contentScale : contentScale);
    _display->setScaleY(contentScale);
    _state = nullptr;
}

bool DragonRole::hasAction(const std::string& name) const {
    return _display && _display->hasAnimation(name);
}

int DragonRole::lengthOf(const platform::skeleton::AnimationState* s) const {
    if (!s) return 0;
    // Truncated to whole frames: 0.52 s at 24 fps is 12.48, so 12.
    return static_cast<int>(s->totalTime() / (1.0 / fps()));
}

int DragonRole::currentActionLegnth() const {
    return lengthOf(_state.get());
}

bool DragonRole::faded(const std::string& a, const std::string& b) const {
    return std::find(fadeArray.begin(), fadeArray.end(), a) != fadeArray.end() &&
           std::find(fadeArray.begin(), fadeArray.end(), b) != fadeArray.end();
}

void DragonRole::onDraw() {
    BaseRole::onDraw();
    if (!_display) return;
    auto& anim = _display->animation();
    const std::string& last = anim.lastAnimationName();
    if (_display->hasAnimation(_actionName) && _actionName != last) {
        // _state is still the animation being left, so one of a single frame gets no blend unless
        // fadeArray lists both actions.
        if ((canFadeIn && lengthOf(_state.get()) > 1) || faded(_actionName, last))
            anim.fadeIn(_actionName, 0.1);
        else
            anim.play(_actionName);
    }
    _state = anim.lastAnimationState();
    if (!_state) return;
    _frameCount = lengthOf(_state.get());
    // _frameCount ticks together cover the total time less 0.05 s, so the pose stays short of the
    // end: 0.52 s in 12 frames advances about 0.039 s a tick.
    if (_frameCount > 0) _display->advanceTime((_state->totalTime() - 0.05) / _frameCount);
}

void DragonRole::onShapeChange() {
    if (!_isPlay || !_display) return;
    auto* f = _roleXmlData->getFrameAt(_actionName, _frame);
    if (!f || f != _roleXmlData->currentRoleFrame) _roleXmlData->updateActionTexture(_actionName, _frame);
    onDraw();
    // With no hp left the counter is held at 0, so this action does not get past its start.
    if (hp() <= 0 && _actionName == "起身") {
        currentFrame(0);
    } else if (_frame >= _frameCount) {
        // Past the end, an injured role holds the last frame until the injury is over; otherwise
        // the action ends.
        if (!isInjured()) {
            currentFrame(0);
            breakAction();
        } else {
            currentFrame(_frameCount);
        }
    } else {
        currentFrame(_frame + 1);
    }
    if (_frame == _frameCount && !isAllowUnJumpAction.empty()) isAllowUnJumpAction.clear();
    BaseRole::onShapeChange();
}

void DragonRole::go(int frame) {
    currentFrame(frame);
    _roleXmlData->updateActionTexture(_actionName, _frame);
}

void DragonRole::dispose() {
    if (disposed()) return;
    if (_display) _display->removeFromParent(false);
    // From here display() gives null, also while the base class is disposing.
    _display = nullptr;
    _state = nullptr;
    BaseRole::dispose();
}

void DragonRole::bind(runtime::Binding<DragonRole>& b) {
    b.inherit<BaseRole>();
    b.property("canFadeIn", &DragonRole::canFadeIn);
}

}  // namespace qxgame::display
