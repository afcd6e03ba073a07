/*
 * Keeps parsed skeleton sets and texture atlases under their names and builds armatures and their
 * displays from them. The parse methods register what they read, and a later set or atlas of the
 * same name takes the place of the earlier one. Building finds an armature across the sets,
 * settles which skin it wears, and gives the display a lookup that resolves picture paths through
 * the atlases. Both lists are searched in the order things were added, so that order decides
 * between equal names.
 */
#include "platform/skeleton/SkeletonFactory.hpp"

#include <algorithm>
#include <optional>

#include "platform/runtime/Trace.hpp"

namespace platform::skeleton {

namespace {

// Gives the place in the list, for replacing or erasing. Entries are dereferenced unchecked, so
// the list must not hold null; addSkeletonData turns null away for that reason.
template <class T>
auto findNamed(std::vector<std::shared_ptr<T>>& v, std::string_view name) {
    return std::find_if(v.begin(), v.end(), [&](const auto& p) { return p->name == name; });
}

template <class T>
std::shared_ptr<T> getNamed(const std::vector<std::shared_ptr<T>>& v, std::string_view name) {
    for (const auto& p : v)
        if (p->name == name) return p;
    return nullptr;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonFactory::parseSkeletonData(const Json& json) {
    auto data = skeleton::parseSkeletonData(json);
    // The free parser returns an empty object, not null, for a bad document, so the missing name
    // is what shows up here. Nameless data could not be looked up later.
    if (data->name.empty()) {
        runtime::trace("skeleton data without a name; not kept");
        return nullptr;
    }
    addSkeletonData(data);
    return data;
}

void SkeletonFactory::addSkeletonData(std::shared_ptr<SkeletonData> data) {
    if (!data) return;
    // Replacing in place keeps the set's position in the search order. Armatures built earlier
    // that share the old set are not switched over to the new one.
    auto it = findNamed(_skeletons, data->name);
    if (it != _skeletons.end())
        *it = std::move(data);
    else
        _skeletons.push_back(std::move(data));
}

std::shared_ptr<SkeletonData> SkeletonFactory::getSkeletonData(std::string_view name) const {
    return getNamed(_skeletons, name);
}

// Gives up only the factory's share of the set; it lives on while others hold it. An unknown name
// does nothing.
void SkeletonFactory::removeSkeletonData(std::string_view name) {
    auto it = findNamed(_skeletons, name);
    if (it != _skeletons.end()) _skeletons.erase(it);
}

std::shared_ptr<TextureAtlasData> SkeletonFactory::parseTextureAtlasData(
    const Json& json, std::shared_ptr<display::Texture> texture) {
    auto data = skeleton::parseTextureAtlasData(json);
    if (data->name.empty()) {
        runtime::trace("skeleton atlas data without a name; not kept");
        return nullptr;
    }
    auto atlas = std::make_shared<display::TextureAtlas>(std::move(texture));
    for (const SubTextureData& s : data->subTextures) {
        std::optional<display::Rectangle> frame;
        // A frame is passed on only when both sizes are positive; otherwise the region goes in as
        // untrimmed.
        if (s.frameWidth > 0 && s.frameHeight > 0)
            frame = display::Rectangle{s.frameX, s.frameY, s.frameWidth, s.frameHeight};
        atlas->addRegion(s.name, {s.x, s.y, s.width, s.height}, frame, s.rotated);
    }
    auto it = std::find_if(_atlases.begin(), _atlases.end(),
                           [&](const Atlas& a) { return a.data->name == data->name; });
    // Data and atlas are swapped together, so the regions always match the description they were
    // made from.
    if (it != _atlases.end())
        *it = {data, atlas};
    else
        _atlases.push_back({data, atlas});
    return data;
}

std::shared_ptr<TextureAtlasData> SkeletonFactory::getTextureAtlasData(std::string_view name) const {
    for (const Atlas& a : _atlases)
        if (a.data->name == name) return a.data;
    return nullptr;
}

std::shared_ptr<display::TextureAtlas> SkeletonFactory::getTextureAtlas(std::string_view name) const {
    for (const Atlas& a : _atlases)
        if (a.data->name == name) return a.atlas;
    return nullptr;
}

void SkeletonFactory::removeTextureAtlasData(std::string_view name) {
    auto it =
        std::find_if(_atlases.begin(), _atlases.end(), [&](const Atlas& a) { return a.data->name == name; });
    if (it != _atlases.end()) _atlases.erase(it);
}

std::shared_ptr<display::Texture> SkeletonFactory::getTexture(const SkeletonData& set,
                                                              const std::string& path) const {
    // The atlas named like the set is asked first, so two sets that both have a picture "body"
    // each get their own. Only when it lacks the path are the others tried, in order.
    if (auto own = getTextureAtlas(set.name); own && own->has(path)) return own->getTexture(path);
    for (const Atlas& a : _atlases)
        if (a.atlas->has(path)) return a.atlas->getTexture(path);
    return nullptr;
}

// A name found in two sets appears twice here, though findArmature reaches only the first.
std::vector<std::string> SkeletonFactory::armatureNames() const {
    std::vector<std::string> names;
    for (const auto& s : _skeletons)
        for (const auto& a : s->armatures) names.push_back(a->name);
    return names;
}

bool SkeletonFactory::hasArmature(std::string_view armatureName) const {
    return findArmature(armatureName).second != nullptr;
}

// The pointer leads into the set's own data and is good only while that set lives, so removing or
// replacing the set can end it.
const Json* SkeletonFactory::armatureJson(std::string_view armatureName) const {
    const ArmatureData* a = findArmature(armatureName).second;
    return a ? &a->raw : nullptr;
}

// The shared set is returned along with the plain pointer because it is what keeps the armature
// data alive.
std::pair<std::shared_ptr<SkeletonData>, const ArmatureData*> SkeletonFactory::findArmature(
    std::string_view armatureName) const {
    for (const auto& s : _skeletons)
        if (const ArmatureData* a = s->armature(armatureName)) return {s, a};
    return {nullptr, nullptr};
}

std::shared_ptr<Armature> SkeletonFactory::buildArmature(std::string_view armatureName,
                                                         std::string_view skin) const {
    auto [set, data] = findArmature(armatureName);
    if (!data) return nullptr;
    // A skin name is tried first as one of the armature's own skins, then as the name of another
    // armature, whose default skin is lent. If neither fits, the armature is built as though no
    // skin had been given.
    if (!skin.empty()) {
        for (const SkinData& own : data->skins)
            if (own.name == skin) return std::make_shared<Armature>(set, *data, set, data, &own);
        auto [lenderSet, lender] = findArmature(skin);
        if (lender && lender->defaultSkin())
            return std::make_shared<Armature>(set, *data, lenderSet, lender, lender->defaultSkin());
    }
    return std::make_shared<Armature>(set, *data);
}

std::shared_ptr<ArmatureDisplay> SkeletonFactory::buildArmatureDisplay(std::string_view armatureName,
                                                                       std::string_view skin) const {
    auto armature = buildArmature(armatureName, skin);
    if (!armature) return nullptr;
    return ArmatureDisplay::create(
        std::move(armature),
        [this](const SkeletonData& set, const std::string& path) { return getTexture(set, path); });
}

void SkeletonFactory::clear() {
    _skeletons.clear();
    _atlases.clear();
}

}  // namespace platform::skeleton
