/*
 * Maps class names to factories and to the name of the base class, so that objects can be made and
 * ancestry checked from text alone. Bases are plain names, looked up when asked, so classes can be
 * registered in any order.
 */
#include "platform/runtime/ClassRegistry.hpp"

#include <algorithm>

namespace platform::runtime {

ClassRegistry& ClassRegistry::global() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::add(std::string fullName, Factory factory, std::string baseName) {
    // Adding a name again replaces its entry.
    _classes[std::move(fullName)] = Entry{std::move(factory), std::move(baseName)};
}

const ClassRegistry::Entry* ClassRegistry::find(std::string_view name) const {
    auto it = _classes.find(name);
    return it == _classes.end() ? nullptr : &it->second;
}

std::shared_ptr<HostObject> ClassRegistry::create(std::string_view name, Args args) const {
    auto* e = find(name);
    return e && e->factory ? e->factory(args) : nullptr;
}

bool ClassRegistry::isA(std::string_view name, std::string_view baseName) const {
    std::string cur(name);
    // The bound of 64 steps ends the walk if bases form a cycle. The name is compared before the
    // lookup, so a base that is named but not registered still matches.
    for (size_t guard = 0; guard < 64 && !cur.empty(); ++guard) {
        if (cur == baseName) return true;
        auto* e = find(cur);
        if (!e) return false;
        cur = e->base;
    }
    return false;
}

std::string ClassRegistry::baseOf(std::string_view name) const {
    auto* e = find(name);
    return e ? e->base : std::string();
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : _classes) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

void ClassRegistry::remove(std::string_view name) {
    auto it = _classes.find(name);
    if (it != _classes.end()) _classes.erase(it);
}

}  // namespace platform::runtime
