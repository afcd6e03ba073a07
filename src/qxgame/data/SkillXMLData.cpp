/*
 * Loads the description of one effect into a list of frames with their pictures, starts its sound,
 * and shows a frame by index on an image. The constructor does all the loading, so
 * updateActionTexture only picks from what is ready. discarded lets everything go and marks the
 * data released, which the running sound's test also watches.
 */
#include "qxgame/data/SkillXMLData.hpp"

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/utils/PointUtils.hpp"

namespace qxgame::data {

using namespace platform;

static int intAttr(const pugi::xml_node& n, const char* key) {
    auto a = n.attribute(key);
    // An absent attribute reads as 0.
    return a ? runtime::doubleToInt32(runtime::stringToNumber(a.value())) : 0;
}

SkillXMLData::SkillXMLData(const std::string& target, display::EffectDisplay& effect) {
    rootXML = core::DataCore::getXml(target);
    // Without its description an effect cannot exist, so this throws; a missing atlas only leaves
    // the frames without pictures.
    if (!rootXML) throw debug::QXError("特效资源目标：" + target + "不存在，请检查是否有进行载入资源。");
    auto root = rootXML->document_element();
    atlas = core::DataCore::getTextureAtlas(target);
    if (auto a = root.attribute("hitEffect")) hitEffect = a.value();
    px = intAttr(root, "px");
    py = intAttr(root, "py");
    // Taken only as a pair: one without the other leaves both at their initial values.
    if (root.attribute("start") && root.attribute("end")) {
        start = intAttr(root, "start");
        end = intAttr(root, "end");
    }
    std::string missing;  // the first frame without a picture, for the log
    for (auto n : root.children()) {
        if (n.type() != pugi::node_element) continue;
        SkillFrame& f = frames.emplace_back();
        f.xml = n;
        f.name = n.attribute("name").value();
        std::string points = n.attribute("hitPoint").value();
        f.hasHitPoint = !points.empty();
        if (f.hasHitPoint) f.hitPoint = utils::PhysicsUtils::parsingPoint(points);
        f.hitEffect = intAttr(n, "hitEffect");
        f.hurtInterval = intAttr(n, "hurtInterval");
        f.cardFrame = intAttr(n, "cardFrame");
        if (atlas && atlas->has(f.name)) {
            f.texture = atlas->getTexture(f.name);
            auto frame = atlas->getFrame(f.name);
            auto region = atlas->getRegion(f.name);
            // The frame rectangle is preferred to the region for the size; with neither, the size
            // is empty.
            f.size = frame ? *frame : region ? *region : platform::display::Rectangle{};
        } else if (missing.empty()) {
            missing = f.name;
        }
    }
    if (!missing.empty()) runtime::trace("特效帧缺少图片：" + target + " " + missing);
    length = static_cast<int>(frames.size());

    std::string sound = root.attribute("sound").value();
    auto* sounds = core::GameCore::soundCore.get();
    // The sound comes last, so leaving here skips nothing else.
    if (sound.empty() || !sounds) return;
    auto w = core::GameCore::currentWorld();
    double pan = w ? w->panAt(effect.x(), effect.y()) : 0;
    // The sound fades once the effect has left the world or let go of its atlas.
    std::weak_ptr<runtime::HostObject> weak = effect.weak_from_this();
    auto gone = std::make_shared<std::function<bool()>>([weak] {
        auto fx = std::dynamic_pointer_cast<display::EffectDisplay>(weak.lock());
        // A dead effect counts as gone and ends its sound, where a role's sound would play on. The
        // weak hold keeps the sound from prolonging the effect's life.
        return !fx || !fx->skillData() || fx->skillData()->released() || !fx->parent();
    });
    soundChannel = sounds->playEffect(sound, pan, gone);
}

void SkillXMLData::updateActionTexture(int index, platform::display::Image& image) {
    // After discarded the length is 0, so every index is refused and the emptied list is not
    // touched.
    if (index < 0 || index >= length) return;
    currentXml = &frames[static_cast<size_t>(index)];
    // A frame the atlas lacks shows nothing, rather than the frame before it or the whole sheet.
    image.setVisible(currentXml->texture != nullptr);
    if (!currentXml->texture) return;
    // Texture and size are set only when the texture changes; the position is set each time a
    // picture is shown.
    if (image.texture() != currentXml->texture) {
        image.setTexture(currentXml->texture);
        image.setWidth(currentXml->size.width);
        image.setHeight(currentXml->size.height);
    }
    image.setX(px);
    image.setY(py);
}

void SkillXMLData::discarded() {
    // The flag outlasts the data, so the sound's test can still read it from an effect that keeps
    // this object.
    _released = true;
    soundChannel = nullptr;  // the sound core keeps it for its fade
    // It points into frames, so it must not outlive them; their xml handles in turn need rootXML,
    // which goes last.
    currentXml = nullptr;
    frames.clear();
    length = 0;
    atlas = nullptr;
    rootXML = nullptr;
}

}  // namespace qxgame::data
