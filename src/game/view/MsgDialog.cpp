/*
 * Lays out a dialogue strip with a speaker's name, portrait and message. The constructor builds
 * the layout and sets the name but only stores the message; onInit places the parts by the stage
 * width and creates the two text fields over the frame. It registers no touch handling of its own.
 */
#include "game/view/MsgDialog.hpp"

#include "platform/display/Stage.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;

MsgDialog::MsgDialog(std::string npc, std::string msg)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()),
      msgStr(std::move(msg)),
      _npc(std::move(npc)) {
    if (!buildLayout("msgDialog", {"_bg", "_frame", "_role", "_name"})) return;
    habits::labelStyle(_name.get(), 14, 0x000000);
    _name->setText(_npc);
    _frame->setName("_frame");
}

void MsgDialog::bind(runtime::Binding<MsgDialog>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bg", &MsgDialog::_bg).property("_frame", &MsgDialog::_frame);
    b.property("_role", &MsgDialog::_role).property("_name", &MsgDialog::_name);
    b.property("msgStr", &MsgDialog::msgStr);
}

void MsgDialog::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    auto* stage = display::Stage::current();
    // Falls back to a width of 800 when there is no current stage.
    double w = stage ? stage->stageWidth() : 800;
    _bg->setX(0);
    _bg->readjustSize(w, _bg->height());
    // The frame goes first, since the portrait and both texts take their places from it. At width
    // 800 a frame of 500 starts at 190, and a portrait of 150 at 60, overlapping the frame by 20.
    _frame->setX((w - _frame->width()) / 2 + 40);
    _role->setX(_frame->x() - _role->width() + 20);

    display::TextFormat format;
    format.font = "黑体";
    format.size = 16;
    format.color = 0x000000;
    format.horizontalAlign = "left";
    // msgStr is read only here, so later changes to it do not show. An empty message becomes
    // "...", and markup in it is rendered.
    msgText = display::TextField::create(410, 80, msgStr.empty() ? "..." : msgStr, format);
    msgText->setIsHtmlText(true);
    msgText->setTouchable(false);
    msgText->setX(_frame->x() + (_frame->width() - 410) / 2 - 10);
    msgText->setY(_frame->y() + (_frame->height() - 80) / 2 - 10);
    addChild(msgText);

    format.size = 14;
    format.color = 0x333333;
    format.horizontalAlign = "right";
    promptText = display::TextField::create(150, 20, "点击继续▼", format);
    promptText->setTouchable(false);
    // The field is 150 by 20, so it ends 10 inside the frame's right edge and 6 above its bottom.
    promptText->setX(_frame->x() + _frame->width() - 160);
    promptText->setY(_frame->y() + _frame->height() - 26);
    addChild(promptText);
}

}  // namespace game::view
