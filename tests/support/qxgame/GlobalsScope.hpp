#pragma once
// What one test leaves in the program's globals (the current world and stage, the interpreter)
// would otherwise reach the next test of the same process: a fixture that sets them up holds one
// of these, which fails its test when an earlier one left any behind and clears them all when it
// ends.
namespace testing_support {

class GlobalsScope {
public:
    GlobalsScope();
    ~GlobalsScope();
    GlobalsScope(const GlobalsScope&) = delete;
    GlobalsScope& operator=(const GlobalsScope&) = delete;
    // Back to a program that has none of them.
    static void reset();
};

}  // namespace testing_support
