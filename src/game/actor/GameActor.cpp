/*
 * Drives a talking NPC and the task marker above it. The frame step counts down to the next random
 * line while the hero is near, and bobs the marker unless a story is running. The marker is an
 * image in the map's NPC layer, made on first need and then reused with new textures. Talks go
 * through the base class, with a cooldown and a wider range added in front.
 */
#include "game/actor/GameActor.hpp"

#include <cmath>

#include "game/data/GameHooks.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"
#include "qxgame/tmx/Map.hpp"

namespace game::actor {

using namespace qxgame::display;

namespace {
constexpr int kChatterSteps = 360;
constexpr int kTalkCooldown = 60;
constexpr double kNear = 300;

std::string tagPicture(const std::string& state) {
    if (state == "canReceive") return "com_npc_marvel_1";
    if (state == "submit") return "com_npc_question_1";
    if (state == "cantSubmit") return "com_npc_question_2";
    return "";
}
}  // namespace

std::shared_ptr<platform::display::Texture> taskMarkTexture(const std::string& tag) {
    std::string name = tagPicture(tag);
    auto& assets = qxgame::core::DataCore::otherAssets;
    auto atlas = assets ? assets->getTextureAtlas("com") : nullptr;
    auto texture = atlas && !name.empty() ? atlas->getTexture(name) : nullptr;
    // The log shows the picture name, or the raw tag when the tag maps to no picture.
    if (!texture) qxgame::log("任务标记图片缺失", "com", name.empty() ? tag : name);
    return texture;
}

GameActor::GameActor(const std::string& target, int fps) : DragonActor(target, fps) {}

bool GameActor::storyRuns() const {
    auto w = world.lock();
    return w && w->poltSystem && w->poltSystem->isRuning;
}

void GameActor::onFrame() {
    DragonActor::onFrame();
    chatter();
    if (taskTag) {
        // A story hides the marker through alpha, leaving its visible flag to setTaskTag and
        // setVisible.
        taskTag->setAlpha(storyRuns() ? 0 : 1);
        if (taskTag->visible() && taskTag->alpha() > 0) bobTag();
    }
}

void GameActor::chatter() {
    auto w = world.lock();
    auto hero = w ? w->role() : nullptr;
    if (!hero || !data::hooks().isCanShow()) return;
    // The range is a square, not a circle: a hero 290 away on both axes is still near.
    if (std::fabs(hero->x() - x()) > kNear || std::fabs(hero->y() - y()) > kNear) return;
    // The countdown stands still while the hero is away. It restarts below even when there is no
    // line to say.
    if (--_time > 0) return;
    _time = kChatterSteps;
    if (auto line = randomMessage()) {
        const auto& at = getPoltPos();
        data::hooks().pushVMessage(*line, at.x, at.y);
    }
}

void GameActor::bobTag() {
    // The offset swings between about 0 and -5 in steps of 0.1, so the marker takes some 50 frames
    // each way.
    _tagOffset += _tagSpeed;
    taskTag->setY(taskTag->y() + _tagSpeed);
    if (_tagOffset < -5 || _tagOffset > 0) _tagSpeed = -_tagSpeed;
    taskTag->setX(getPoltPos().x);
}

void GameActor::setVisible(bool v) {
    DragonActor::setVisible(v);
    if (taskTag) taskTag->setVisible(show);
}

void GameActor::setTaskTag(const std::string& tag) {
    if (tag == taskState) return;
    taskState = tag;
    if (tag.empty() || storyRuns()) {
        if (taskTag) taskTag->setVisible(false);
        return;
    }
    auto texture = taskMarkTexture(tag);
    if (!texture) {
        if (taskTag) taskTag->setVisible(false);
        return;
    }
    if (taskTag) {
        taskTag->setTexture(texture);
        taskTag->readjustSize();
    } else {
        auto w = world.lock();
        auto layer = w && w->map() ? w->map()->npcSprite() : nullptr;
        if (!layer) return;
        taskTag = platform::display::Image::create(texture);
        // With the pivot at the bottom centre, the position set below is the marker's foot, 20
        // above the talk point.
        taskTag->setPivotX(taskTag->width() / 2);
        taskTag->setPivotY(taskTag->height());
        taskTag->setTouchable(false);
        const auto& at = getPoltPos();
        taskTag->setX(at.x);
        taskTag->setY(at.y - 20);
        layer->addChild(taskTag);
    }
    taskTag->setVisible(show);
}

std::optional<std::string> GameActor::randomMessage() const {
    if (!isShowMsg || !show) return std::nullopt;
    auto doc = getPoltAtName("语录");
    if (!doc) return std::nullopt;
    std::vector<std::string> lines;
    // Only elements count as lines; XML comments and text between them are skipped.
    for (auto child : doc->document_element().children())
        if (child.type() == pugi::node_element) lines.push_back(child.attribute("message").value());
    if (lines.empty()) return std::nullopt;
    return lines[platform::runtime::Random::global().nextInt(static_cast<int32_t>(lines.size()))];
}

void GameActor::onPoltEvent() {
    DragonActor::onPoltEvent();
    _messageTime = kTalkCooldown;
}

bool GameActor::hasPolt() const {
    if (!isCanAsk) return false;
    // Counts queries, not frames, and so changes state in a const method. After a talk sets 60,
    // the next 59 queries are refused and the 60th reaches the base class.
    if (--_messageTime > 0) return false;
    return DragonActor::hasPolt();
}

bool GameActor::cheakCanMessage(BaseRole& role) {
    // This can only widen the range: outside the 100 by 64 box the base class still decides.
    if (std::fabs(x() - role.x()) < 100 && std::fabs(y() - role.y()) < 64) return true;
    return DragonActor::cheakCanMessage(role);
}

void GameActor::bind(platform::runtime::Binding<GameActor>& b) {
    b.inherit<DragonActor>();
    b.property("isShowMsg", &GameActor::isShowMsg);
    b.property("isCanAsk", &GameActor::isCanAsk);
    b.readonly("taskState", [](GameActor& a) { return a.taskState; });
    b.method("setTaskTag", &GameActor::setTaskTag);
}

}  // namespace game::actor
