#include "platform/skeleton/SkeletonFactory.hpp"

#include <algorithm>

#include "platform/runtime/Trace.hpp"

namespace platform::skeleton {

namespace {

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
    if (data->name.empty()) {
        runtime::trace("skeleton data without a name; not kept");
        return nullptr;
    }
    addSkeletonData(data);
    return data;
}

void SkeletonFactory::addSkeletonData(std::shared_ptr<SkeletonData> data) {
    if (!data) return;
    auto it = findNamed(_skeletons, data->name);
    if (it != _skeletons.end())
        *it = std::move(data);
    else
        _skeletons.push_back(std::move(data));
}

std::shared_ptr<SkeletonData> SkeletonFactory::getSkeletonData(std::string_view name) const {
    return getNamed(_skeletons, name);
}

void SkeletonFactory::removeSkeletonData(std::string_view name) {
    auto it = findNamed(_skeletons, name);
    if (it != _skeletons.end()) _skeletons.erase(it);
}

std::shared_ptr<TextureAtlasData> SkeletonFactory::parseTextureAtlasData(const Json& json) {
    auto atlas = skeleton::parseTextureAtlasData(json);
    if (atlas->name.empty()) {
        runtime::trace("skeleton atlas data without a name; not kept");
        return nullptr;
    }
    auto it = findNamed(_atlases, atlas->name);
    if (it != _atlases.end())
        *it = atlas;
    else
        _atlases.push_back(atlas);
    return atlas;
}

std::shared_ptr<TextureAtlasData> SkeletonFactory::getTextureAtlasData(std::string_view name) const {
    return getNamed(_atlases, name);
}

void SkeletonFactory::removeTextureAtlasData(std::string_view name) {
    auto it = findNamed(_atlases, name);
    if (it != _atlases.end()) _atlases.erase(it);
}

std::vector<std::string> SkeletonFactory::armatureNames() const {
    std::vector<std::string> names;
    for (const auto& s : _skeletons)
        for (const auto& a : s->armatures) names.push_back(a->name);
    return names;
}

bool SkeletonFactory::hasArmature(std::string_view armatureName) const {
    return findArmature(armatureName).second != nullptr;
}

const Json* SkeletonFactory::armatureJson(std::string_view armatureName) const {
    const ArmatureData* a = findArmature(armatureName).second;
    return a ? &a->raw : nullptr;
}

std::pair<std::shared_ptr<SkeletonData>, const ArmatureData*> SkeletonFactory::findArmature(
    std::string_view armatureName) const {
    for (const auto& s : _skeletons)
        if (const ArmatureData* a = s->armature(armatureName)) return {s, a};
    return {nullptr, nullptr};
}

std::shared_ptr<Armature> SkeletonFactory::buildArmature(std::string_view armatureName,
                                                         std::string_view skinArmature) const {
    auto [set, data] = findArmature(armatureName);
    if (!data) return nullptr;
    auto [skinSet, skinData] = skinArmature.empty()
                                   ? std::pair<std::shared_ptr<SkeletonData>, const ArmatureData*>{}
                                   : findArmature(skinArmature);
    return std::make_shared<Armature>(set, *data, skinSet, skinData);
}

void SkeletonFactory::clear() {
    _skeletons.clear();
    _atlases.clear();
}

}  // namespace platform::skeleton
