#pragma once
// The story flags as the services see them. The story runner owns the flags; until it fills
// these slots they work straight on the save's flag list, which is where it keeps them.
#include <functional>
#include <string>

namespace game::data {

struct StoryFlags {
    std::function<bool(const std::string& name)> hasEvent;
    std::function<void(const std::string& name)> addEvent;
    std::function<void(const std::string& name)> removeEvent;
    StoryFlags();
};

StoryFlags& storyFlags();

}  // namespace game::data
