#pragma once
// An effect's atlas: its frames with their hit polygons, the picture offset, the start sound and
// the default hit spark.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/audio/Sound.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/physics/Types.hpp"

namespace qxgame::display {
class EffectDisplay;
}

namespace qxgame::data {

// One frame of an effect atlas, read once when the effect starts.
struct SkillFrame {
    pugi::xml_node xml;
    std::string name;
    bool hasHitPoint = false;  // a non-empty hitPoint text
    std::vector<platform::physics::Vec2> hitPoint;
    int hitEffect = 0;     // ticks the polygon lives
    int hurtInterval = 0;  // ticks before struck targets count again
    int cardFrame = 0;     // hit-stop of its hits; -1 keeps the one in force
    std::shared_ptr<platform::display::Texture> texture;
    platform::display::Rectangle size;  // untrimmed size, else the region's
};

class SkillXMLData {
public:
    // Throws QXError when no atlas XML of that name is loaded. Plays the atlas's sound.
    SkillXMLData(const std::string& target, display::EffectDisplay& effect);

    std::vector<SkillFrame> frames;
    int length = 0;
    const SkillFrame* currentXml = nullptr;  // the frame shown last
    std::shared_ptr<platform::display::TextureAtlas> atlas;
    std::optional<std::string> hitEffect;
    std::shared_ptr<pugi::xml_document> rootXML;
    int px = 0, py = 0;
    // The loop played while loop time lasts; only when the root gives both ends.
    std::optional<int> start, end;
    // The channel of the start sound; none when silent or not played.
    std::shared_ptr<platform::audio::SoundChannel> soundChannel;

    void updateActionTexture(int index, platform::display::Image& image);
    void discarded();
    bool released() const { return _released; }

private:
    bool _released = false;
};

}  // namespace qxgame::data
