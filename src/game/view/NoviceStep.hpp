#pragma once
// One step of a novice guide: a hole over a control with a framed label and a finger, a label
// alone, or a line of the hero's inner monologue in the dialogue box. Unset fields take the
// defaults of the comments.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::display {
class Texture;
}

namespace game::view {

struct NoviceStep {
    std::optional<std::string> text;  // none: no frame; a dialogue line may hold simple HTML
    double x = 0, y = 0;              // stage position of the target's centre
    // The hole as a picture, by texture name or as a texture; either makes width and height unused.
    std::string img;
    std::shared_ptr<platform::display::Texture> imgTexture;
    double scale = 1;
    std::optional<double> width;  // a white box of width x height as the hole, when no picture
    double height = 0.01;
    double offsetX = 0, offsetY = 0;  // the text frame's shift from its anchor
    bool isShowHand = false;
    double handOffsetX = 0, handOffsetY = 0;
    std::optional<double> handRotation;  // degrees; none or 0 leaves the finger upright
    double fontSize = 18;
    bool dialogMode = false;  // then only text, npc, fn and preFn count
    std::string npc = "甘丘丘";
    std::function<void()> fn;     // run on the tap that leaves the step, before the next is drawn
    std::function<void()> preFn;  // run once after the next accepted tap, after the next step is drawn

    bool hasHole() const { return !img.empty() || imgTexture || width.has_value(); }
};

}  // namespace game::view
