/*
 * Maps easing names to plain function pointers. Basic curves are written out as formulas, and the
 * combined forms are instantiated from them by a template, so a change to a basic curve also
 * changes the combined forms built on it. Lookup is an exact, case-sensitive scan of one table.
 */
#include "platform/anim/Transitions.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace platform::anim {

namespace {

double linear(double r) {
    return r;
}
double easeIn(double r) {
    return r * r * r;
}
double easeOut(double r) {
    double i = r - 1;
    return i * i * i + 1;
}
// Dips below 0 before rising: at r = 0.5 it gives about -0.088, so callers must accept progress
// outside 0..1.
double easeInBack(double r) {
    constexpr double s = 1.70158;
    return r * r * ((s + 1) * r - s);
}
double easeOutBack(double r) {
    constexpr double s = 1.70158;
    double i = r - 1;
    return i * i * ((s + 1) * i + s) + 1;
}
double easeInElastic(double r) {
    // The formula misses the ends slightly, giving about -0.0005 at r = 0, so both ends are
    // returned exactly.
    if (r == 0 || r == 1) return r;
    constexpr double p = 0.3, s = p / 4;
    double i = r - 1;
    return -std::pow(2, 10 * i) * std::sin((i - s) * (2 * std::numbers::pi) / p);
}
double easeOutElastic(double r) {
    if (r == 0 || r == 1) return r;
    constexpr double p = 0.3, s = p / 4;
    return std::pow(2, -10 * r) * std::sin((r - s) * (2 * std::numbers::pi) / p) + 1;
}
// Four parabolas that meet at height 1. At r = 1 / p the first gives 1, and the second starts from
// 0.25 + 0.75 = 1.
double easeOutBounce(double r) {
    constexpr double s = 7.5625, p = 2.75;
    if (r < 1 / p) return s * r * r;
    if (r < 2 / p) {
        r -= 1.5 / p;
        return s * r * r + 0.75;
    }
    if (r < 2.5 / p) {
        r -= 2.25 / p;
        return s * r * r + 0.9375;
    }
    r -= 2.625 / p;
    return s * r * r + 0.984375;
}
double easeInBounce(double r) {
    return 1 - easeOutBounce(1 - r);
}

// The in-out and out-in forms join two halves of the basic curves.
template <Transition In, Transition Out>
double inOut(double r) {
    // Each half runs its curve at double speed and half height: easeInOut at 0.75 is 0.5 *
    // easeOut(0.5) + 0.5 = 0.9375.
    return r < 0.5 ? 0.5 * In(r * 2) : 0.5 * Out((r - 0.5) * 2) + 0.5;
}

struct Named {
    const char* name;
    Transition fn;
};
constexpr Named table[] = {
    {"linear", linear},
    {"easeIn", easeIn},
    {"easeOut", easeOut},
    {"easeInOut", inOut<easeIn, easeOut>},
    {"easeOutIn", inOut<easeOut, easeIn>},
    {"easeInBack", easeInBack},
    {"easeOutBack", easeOutBack},
    {"easeInOutBack", inOut<easeInBack, easeOutBack>},
    {"easeOutInBack", inOut<easeOutBack, easeInBack>},
    {"easeInElastic", easeInElastic},
    {"easeOutElastic", easeOutElastic},
    {"easeInOutElastic", inOut<easeInElastic, easeOutElastic>},
    {"easeOutInElastic", inOut<easeOutElastic, easeInElastic>},
    {"easeInBounce", easeInBounce},
    {"easeOutBounce", easeOutBounce},
    {"easeInOutBounce", inOut<easeInBounce, easeOutBounce>},
    {"easeOutInBounce", inOut<easeOutBounce, easeInBounce>},
};

}  // namespace

Transition findTransition(std::string_view name) {
    for (auto& t : table)
        if (name == t.name) return t.fn;
    return nullptr;
}

Transition transition(std::string_view name) {
    if (Transition t = findTransition(name)) return t;
    throw std::invalid_argument("unknown transition: " + std::string(name));
}

}  // namespace platform::anim
