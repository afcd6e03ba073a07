/*
 * Turns blend mode names into small indexes and indexes into GL factor pairs, all read from one
 * constant table. A name's index is its place in that table, so moving a row changes what a stored
 * index means. Row 0, "normal", answers for an index out of range.
 */
#include "platform/render/BlendMode.hpp"

#include <GLES2/gl2.h>

namespace platform::render {

namespace {
struct Mode {
    std::string_view name;
    BlendFactors factors;
};
// Sources are premultiplied, so "normal" is ONE over ONE_MINUS_SRC_ALPHA.
constexpr Mode modes[] = {
    {"normal", {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
    {"none", {GL_ONE, GL_ZERO}},
    {"add", {GL_ONE, GL_ONE}},
    {"multiply", {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA}},
    {"screen", {GL_ONE, GL_ONE_MINUS_SRC_COLOR}},
    {"erase", {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}},
    {"mask", {GL_ZERO, GL_SRC_ALPHA}},
    {"below", {GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA}},
};
}  // namespace

int blendModeIndex(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(modes)); ++i)
        if (modes[i].name == name) return i;
    return -1;
}

BlendFactors blendFactors(int index) {
    // The -1 of an unknown name lands here on ONE over ONE_MINUS_SRC_ALPHA.
    return index >= 0 && index < static_cast<int>(std::size(modes)) ? modes[index].factors : modes[0].factors;
}

std::string_view blendModeName(int index) {
    return index >= 0 && index < static_cast<int>(std::size(modes)) ? modes[index].name : "normal";
}

}  // namespace platform::render
