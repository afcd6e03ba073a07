/*
 * A role drawn from one sprite sheet texture, with its actions and frames described by the role
 * XML. The constructor loads the texture, picks the AI document and builds the bodies. Afterwards
 * onShapeChange shows the current frame, chooses the next one and hands over to BaseRole.
 */
#include "qxgame/display/SpriteRole.hpp"

#include <cmath>

#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/RoleXMLData.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/log.hpp"

namespace qxgame::display {

using namespace platform;

SpriteRole::SpriteRole(const std::string& roleTarget, int x, int y, const std::shared_ptr<World>& w, int fps,
                       double scale, int troop, std::shared_ptr<data::RoleAttributeData> attr)
    : BaseRole(KindKey{}, roleTarget, x, y, w, fps, scale, troop, std::move(attr)) {
    _texture = core::DataCore::getTexture(roleTarget);
    if (!_texture) throw debug::QXError("精灵表角色" + roleTarget + "不存在有效的纹理数据");
    _image = platform::display::Image::create(_texture);
    addChild(_image);
    draw(true);
    // Any failure to find the named AI falls back to the common one.
    std::shared_ptr<pugi::xml_document> aiDoc;
    auto aiAttr = _roleXmlData->xml()->document_element().attribute("ai");
    if (!aiAttr) log("无AI索引");
    std::string ai = aiAttr.value();
    // Drops everything from the first dot: "wolf.xml" becomes "wolf". A name without a dot is kept
    // whole, since find then returns npos.
    ai = ai.substr(0, ai.find('.'));
    if (!ai.empty()) aiDoc = core::DataCore::getXml(ai);
    if (!aiDoc) aiDoc = core::DataCore::getXml("ordinary");
    _aiDoc = aiDoc;
    createBody({});
}

void SpriteRole::createBody(const std::vector<Vec2>& vertices, std::optional<BodyType> type) {
    BaseRole::createBody(vertices, type);
    auto& vec = _roleXmlData->bodyVec;
    // The XML's own body outline is added to the base body only when it has more than three
    // entries.
    if (vec && vec->size() > 3) createBodyVec(*vec);
}

void SpriteRole::onShapeChange() {
    if (!_isPlay) return;
    // The texture is updated only when the frame differs from the one last shown, or has no data.
    auto* f = _roleXmlData->getFrameAt(_actionName, _frame);
    if (!f || f != _roleXmlData->currentRoleFrame)
        _roleXmlData->updateActionTexture(_actionName, _frame, _image.get(), _texture.get());
    // A dead role is kept on the first frame of this action, so it never gets up.
    if (hp() <= 0 && _actionName == "起身") {
        currentFrame(0);
    } else {
        f = _roleXmlData->getFrameAt(_actionName, _frame);
        if (f && f->isHitMapGoOn && jumpMath > 0) jumpMath = 0;
        // With six frames last is 5: the action runs from 0 to 5 and then returns to 0, also
        // ending a locked action. An injured role stays on frame 5 instead.
        int last = _roleXmlData->getActionLength(_actionName) - 1;
        if (f && f->isHitMapGoOn && !isHitMap()) {
            // held until the role stands on the map
        } else if (_frame >= last) {
            if (!isInjured()) {
                currentFrame(0);
                if (_lock) breakAction();
            } else {
                currentFrame(last);
            }
        } else {
            currentFrame(_frame + 1);
        }
        // Tested after the frame has been moved on, so the list is emptied on reaching the last
        // frame, not one call later.
        if (_frame == last && !isAllowUnJumpAction.empty()) isAllowUnJumpAction.clear();
    }
    BaseRole::onShapeChange();
}

void SpriteRole::go(int frame) {
    _roleXmlData->updateActionTexture(_actionName, _frame, _image.get(), _texture.get());
    mirrorDisplay();
    currentFrame(frame);
}

// Mirrored about the role's origin, so the picture keeps its place under the bodies.
void SpriteRole::mirrorDisplay() {
    if (!_image || !_roleXmlData) return;
    // Taking the absolute value first makes repeated calls harmless; negating the current scale
    // would flip the picture back each time. With px -40 and contentScale 1, a flipped role's
    // image sits at x 40.
    double sx = std::fabs(_image->scaleX());
    _image->setScaleX(isFlip ? -sx : sx);
    _image->setX((isFlip ? -1 : 1) * _roleXmlData->px() * contentScale);
}

}  // namespace qxgame::display
