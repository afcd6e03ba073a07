#pragma once
// A native extension for tests: records every call, answers from a table, fails the calls it
// is told to fail, and fires any status report on demand.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/Extension.hpp"

namespace testing_support {

class FakeExtension : public platform::sdk::ExtensionContext {
public:
    struct Call {
        std::string function;
        Args args;
    };
    std::vector<Call> calls;
    // By "function firstArgument" (as "isOpen redemptionCode"), else by function name; else undefined.
    std::map<std::string, platform::runtime::Value> answers;
    std::set<std::string> failing;  // these throw ExtensionError

    platform::runtime::Value call(const std::string& function, const Args& args = {}) override;
    void fire(const std::string& code, const std::string& level) { status(code, level); }
    // "name(a,b)" lines of every call, in order.
    std::vector<std::string> lines() const;
    int count(const std::string& function) const;
};

// While alive, the runtime's extension lookup hands out `ext` (or refuses when `refuse` is set)
// and records the ids asked for.
class FakeExtensionScope {
public:
    FakeExtensionScope();
    ~FakeExtensionScope();
    std::shared_ptr<FakeExtension> ext = std::make_shared<FakeExtension>();
    bool refuse = false;
    std::vector<std::string> askedIds;
};

}  // namespace testing_support
