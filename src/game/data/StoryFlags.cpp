#include "game/data/StoryFlags.hpp"

#include "game/data/SaveKeys.hpp"
#include "platform/runtime/Convert.hpp"

namespace game::data {

using platform::runtime::Value;

static bool listHas(const Value& list, const std::string& name) {
    if (!list.isArray()) return false;
    for (auto& v : list.arrayRef())
        if (v.isString() && v.asString() == name) return true;
    return false;
}

StoryFlags::StoryFlags()
    : hasEvent([](const std::string& name) { return listHas(keys::poltEvents.get(), name); }),
      addEvent([](const std::string& name) {
          Value list = keys::poltEvents.ensure();
          if (!listHas(list, name)) list.arrayRef().push_back(Value(name));
      }),
      removeEvent([](const std::string& name) {
          Value list = keys::poltEvents.get();
          if (!list.isArray()) return;
          auto& a = list.arrayRef();
          std::erase_if(a, [&](const Value& v) { return v.isString() && v.asString() == name; });
      }) {}

StoryFlags& storyFlags() {
    static StoryFlags f;
    return f;
}

}  // namespace game::data
