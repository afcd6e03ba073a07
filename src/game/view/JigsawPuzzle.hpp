#pragma once
// The recipe jigsaw: four torn pieces to drag onto the fixed fifth. Solved, it closes itself a
// second later with "食谱出现" (the recipe scroll shows) and posts "完成拼图" a second after that.
// It has no close control: it leaves only when solved.
#include <memory>

#include "platform/display/Image.hpp"
#include "platform/runtime/EventDispatcher.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace game::view {

class JigsawPuzzle : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(JigsawPuzzle, "game.view.JigsawPuzzle")
public:
    static constexpr double FIXED_X = 384.140625, FIXED_Y = 340.3125;

    static void bind(platform::runtime::Binding<JigsawPuzzle>& b);
    void onInit() override;
    // The solved test of every display frame.
    void OnFrame();
    // Each draggable piece on its own slot.
    bool isSolved() const;

    // "debris_0.png" to "debris_4.png"; b4 is the fixed one. Null when its picture is missing.
    std::shared_ptr<platform::display::Image> b1, b2, b3, b4, b5;

private:
    platform::runtime::ListenerId _frameListener = 0;
    bool _solved = false;
};

}  // namespace game::view
