#pragma once
// Parsed skeleton data sets and atlas data, each keyed by the `name` its JSON gives, and the
// armatures built from them. Skeleton and atlas data come and go separately.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/TextureAtlas.hpp"
#include "platform/skeleton/Armature.hpp"
#include "platform/skeleton/ArmatureDisplay.hpp"
#include "platform/skeleton/SkeletonData.hpp"

namespace platform::skeleton {

class SkeletonFactory {
public:
    // Parses a skeleton document and keeps it under its `name`, replacing a set of that name.
    // Gives null (and keeps nothing) for a document without a name.
    std::shared_ptr<SkeletonData> parseSkeletonData(const Json& json);
    void addSkeletonData(std::shared_ptr<SkeletonData> data);
    std::shared_ptr<SkeletonData> getSkeletonData(std::string_view name) const;
    // Forgets the set; armatures built from it keep what they use until they go.
    void removeSkeletonData(std::string_view name);

    // Parses an atlas document with its picture (null: sizes and names only, nothing drawn)
    // and keeps it under its `name`, replacing atlas data of that name.
    std::shared_ptr<TextureAtlasData> parseTextureAtlasData(
        const Json& json, std::shared_ptr<display::Texture> texture = nullptr);
    std::shared_ptr<TextureAtlasData> getTextureAtlasData(std::string_view name) const;
    std::shared_ptr<display::TextureAtlas> getTextureAtlas(std::string_view name) const;
    // Forgets the atlas; the textures live armatures draw stay alive with them.
    void removeTextureAtlasData(std::string_view name);
    // A picture of an armature's data set: from the atlas named like the set, else from the
    // first atlas that has it.
    std::shared_ptr<display::Texture> getTexture(const SkeletonData& set, const std::string& path) const;

    // Every armature name of every set, in the order the sets were added.
    std::vector<std::string> armatureNames() const;
    bool hasArmature(std::string_view armatureName) const;
    // The armature's JSON as read (null when no set has it), for fields callers read themselves.
    const Json* armatureJson(std::string_view armatureName) const;
    // The first set (in the order they were added) that has the armature.
    std::pair<std::shared_ptr<SkeletonData>, const ArmatureData*> findArmature(
        std::string_view armatureName) const;

    // Null when no set has the armature. `skin`, when given, lends its displays to the slots it
    // names: a skin of that name of the armature itself, else the default skin of the
    // armature of that name (matched by slot name); an unknown name lends nothing.
    std::shared_ptr<Armature> buildArmature(std::string_view armatureName, std::string_view skin = {}) const;
    // The same, shown in the display tree with the atlases' pictures. It advances only when
    // its owner calls advanceTime, or when added to the shared juggler.
    std::shared_ptr<ArmatureDisplay> buildArmatureDisplay(std::string_view armatureName,
                                                          std::string_view skin = {}) const;

    void clear();

private:
    std::vector<std::shared_ptr<SkeletonData>> _skeletons;
    struct Atlas {
        std::shared_ptr<TextureAtlasData> data;
        std::shared_ptr<display::TextureAtlas> atlas;
    };
    std::vector<Atlas> _atlases;
};

}  // namespace platform::skeleton
