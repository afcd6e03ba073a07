/*
 * Keeps a log of calls and replies from tables the test fills in, while the scope class routes the
 * runtime's extension lookup to it through a global factory.
 */
#include "support/platform/FakeExtension.hpp"

namespace testing_support {

platform::runtime::Value FakeExtension::call(const std::string& function, const Args& args) {
    // Logged before the failure check, so a call that throws still appears in lines() and count().
    calls.push_back({function, args});
    if (failing.count(function)) throw platform::sdk::ExtensionError(function + " failed");
    // The more specific answer wins: isOpen with redemptionCode tries "isOpen redemptionCode"
    // first and falls back to "isOpen".
    if (!args.empty())
        if (auto keyed = answers.find(function + " " + args[0]); keyed != answers.end()) return keyed->second;
    auto it = answers.find(function);
    return it == answers.end() ? platform::runtime::Value() : it->second;
}

std::vector<std::string> FakeExtension::lines() const {
    std::vector<std::string> out;
    for (auto& c : calls) {
        std::string l = c.function + "(";
        for (size_t i = 0; i < c.args.size(); ++i) l += (i ? "," : "") + c.args[i];
        out.push_back(l + ")");
    }
    return out;
}

int FakeExtension::count(const std::string& function) const {
    int n = 0;
    for (auto& c : calls) n += c.function == function;
    return n;
}

FakeExtensionScope::FakeExtensionScope() {
    // The factory captures this scope, so the destructor must clear it before the object is gone.
    platform::sdk::setExtensionFactory(
        [this](const std::string& id) -> std::shared_ptr<platform::sdk::ExtensionContext> {
            askedIds.push_back(id);
            if (refuse) return nullptr;
            return ext;
        });
}

FakeExtensionScope::~FakeExtensionScope() {
    platform::sdk::setExtensionFactory(nullptr);
}

}  // namespace testing_support
