/*
 * Runs the jigsaw from the first piece to the events that follow the solution. onInit lays a dark
 * cover and five pieces on it and has OnFrame called every frame. OnFrame compares the pieces with
 * their slots and, the first time all fit, stops listening and hands two timed calls to the shared
 * juggler.
 */
#include "game/view/JigsawPuzzle.hpp"

#include "game/other/JigsawImage.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Quad.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;
using other::JigsawImage;
using qxgame::core::PoltCore;

namespace {

// Slots count from 1. The comparison is exact, so a piece counts only when it stands on the very
// coordinates of the slot; a piece without a picture never does.
bool onSlot(const display::Image* piece, int slot) {
    if (!piece) return false;
    const auto& s = JigsawImage::slots()[slot - 1];
    return piece->x() == s.x && piece->y() == s.y;
}

}  // namespace

void JigsawPuzzle::bind(runtime::Binding<JigsawPuzzle>& b) {
    b.inherit<qxgame::display::DisplayObjectContainer>();
    b.method("OnFrame", &JigsawPuzzle::OnFrame);
}

void JigsawPuzzle::onInit() {
    DisplayObjectContainer::onInit();
    auto cover = display::Quad::create(habits::stageWidth(this), habits::stageHeight(this), 0x000000);
    cover->setAlpha(0.9);
    addChild(cover);
    auto piece = [this](const char* name, bool draggable) -> std::shared_ptr<display::Image> {
        auto texture = habits::texture(name, "JigsawPuzzle");
        // A missing texture leaves that member null, and the other pieces are still built.
        if (!texture) return nullptr;
        auto image = draggable ? std::make_shared<JigsawImage>(texture) : display::Image::create(texture);
        image->setName(name);
        addChild(image);
        return image;
    };
    b1 = piece("debris_0.png", true);
    b2 = piece("debris_1.png", true);
    b3 = piece("debris_2.png", true);
    b4 = piece("debris_3.png", false);
    if (b4) {
        b4->setX(FIXED_X);
        b4->setY(FIXED_Y);
    }
    b5 = piece("debris_4.png", true);
    _frameListener =
        addEventListener(display::DisplayEvent::ENTER_FRAME, [this](runtime::Event&) { OnFrame(); });
}

bool JigsawPuzzle::isSolved() const {
    // Pieces and slots are not numbered alike: b2 belongs on slot 3, b3 on slot 2 and b5 on slot
    // 4. b4 is fixed and not tested.
    return onSlot(b1.get(), 1) && onSlot(b2.get(), 3) && onSlot(b3.get(), 2) && onSlot(b5.get(), 4);
}

void JigsawPuzzle::OnFrame() {
    // _solved lets the ending be scheduled only once.
    if (_solved || !isSolved()) return;
    _solved = true;
    removeEventListener(_frameListener);
    // Not the view's own calls: it is disposed as it fades out, and the flags come all the same.
    std::weak_ptr<runtime::HostObject> self = weak_from_this();
    auto& juggler = anim::Juggler::shared();
    juggler.delayedCall(
        [self] {
            // If the view is already gone, lock gives null and the removal is skipped, but the
            // event below is still posted.
            auto view = std::dynamic_pointer_cast<display::DisplayObject>(self.lock());
            if (view && !view->disposed())
                qxgame::core::SceneCore::removeView(view, qxgame::ui::Fade::cls(), true);
            PoltCore::addEvent("食谱出现");
        },
        1);
    juggler.delayedCall([] { PoltCore::addEvent("完成拼图"); }, 2);
}

}  // namespace game::view
