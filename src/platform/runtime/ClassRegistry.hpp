#pragma once
// Classes named in data, found by fully qualified name ("game.world.StartWorld").
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Binding.hpp"
#include "platform/runtime/Value.hpp"

namespace platform::runtime {

class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<HostObject>(Args)>;

    static ClassRegistry& global();

    // baseName is the registered name of the parent class, or empty for a root class.
    void add(std::string fullName, Factory factory, std::string baseName = "");
    template <class T>
    void add(std::string fullName, std::string baseName = "") {
        add(
            std::move(fullName),
            [](Args) { return std::static_pointer_cast<HostObject>(std::make_shared<T>()); },
            std::move(baseName));
    }

    // A full name finds its class; a bare name finds only a class without a package.
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::shared_ptr<HostObject> create(std::string_view name, Args args = {}) const;
    template <class T>
    std::shared_ptr<T> create(std::string_view name, Args args = {}) const {
        return std::dynamic_pointer_cast<T>(create(name, args));
    }
    // True when name is baseName or derives from it through registered parents.
    bool isA(std::string_view name, std::string_view baseName) const;
    std::string baseOf(std::string_view name) const;
    std::vector<std::string> names() const;
    void remove(std::string_view name);

private:
    struct Entry {
        Factory factory;
        std::string base;
    };
    const Entry* find(std::string_view name) const;
    NameMap<Entry> _classes;
};

}  // namespace platform::runtime
