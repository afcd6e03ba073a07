#pragma once
// Where the hero stands in a screenshot of the campsite: the box of its red coat, which nothing
// else in the campsite has.
#include <climits>
#include <filesystem>

namespace testing_support {

struct HeroBox {
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    bool found() const { return right >= 0; }
    int centerX() const { return (left + right) / 2; }
};

// Every second pixel of the picture; an unreadable picture is a test failure and an empty box.
HeroBox heroBox(const std::filesystem::path& screenshot);

}  // namespace testing_support
