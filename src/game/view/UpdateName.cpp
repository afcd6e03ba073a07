/*
 * Runs the naming dialog from typed text to accepted name. onInit loads the forbidden words and
 * fills in the saved name. A touch on the confirm button leads to clickYesEvent, which tests the
 * words first, then the length, then the hero's name, and shows the first failure in _errerLab
 * with the dialog still open. A name that passes closes the dialog, goes to onSetUserName and
 * marks the rename in the save data. The layout can fail to build, so onInit and the public
 * setters test for that before touching the widgets.
 */
#include "game/view/UpdateName.hpp"

#include <pugixml.hpp>

#include "game/data/SaveKeys.hpp"
#include "game/view/ShopHabits.hpp"
#include "platform/display/Events.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/log.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;
using qxgame::core::DataCore;

namespace {
const std::string HERO_NAME = "甘丘丘";
const std::string IDEOGRAPHIC_SPACE = "\u3000";

// Removes only the first occurrence: "a b c" without " " becomes "ab c".
std::string withoutFirst(std::string text, const std::string& what) {
    if (auto at = text.find(what); at != std::string::npos) text.erase(at, what.size());
    return text;
}

// One ASCII space, then one ideographic space: what each step of the check takes out.
std::string withoutSpaces(const std::string& text) {
    return withoutFirst(withoutFirst(text, " "), IDEOGRAPHIC_SPACE);
}

display::TextFormat inputFormat() {
    display::TextFormat f;
    f.font = habits::FONT;
    f.size = 20;
    f.color = 0x525552;
    f.horizontalAlign = "left";
    return f;
}
}  // namespace

UpdateName::UpdateName() : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()) {
    if (!buildLayout("updateName", {"_bgColor", "_closeBtn", "_content", "_title", "_tips", "_nameTxtInp",
                                    "_errerLab", "_btn", "_btnLabel"}))
        return;
    shop::centred(_title.get(), 24, 0xFFFFFF);
    habits::labelStyle(_tips.get(), 22, 0xD5E0ED);
    shop::centred(_btnLabel.get(), 20, 0xFFFFFF);
    habits::labelStyle(_errerLab.get(), 18, 0xFFAAAA);
    _nameTxtInp->setTextFormat(inputFormat());
    _nameTxtInp->setBackgroundSkin(std::make_shared<display::Sprite>());
}

void UpdateName::bind(runtime::Binding<UpdateName>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &UpdateName::_bgColor).property("_closeBtn", &UpdateName::_closeBtn);
    b.property("_content", &UpdateName::_content).property("_title", &UpdateName::_title);
    b.property("_tips", &UpdateName::_tips).property("_nameTxtInp", &UpdateName::_nameTxtInp);
    b.property("_errerLab", &UpdateName::_errerLab).property("_btn", &UpdateName::_btn);
    b.property("_btnLabel", &UpdateName::_btnLabel);
    b.property("onSetUserName", &UpdateName::onSetUserName);
    b.method("setUserName", &UpdateName::setUserName);
    b.method("isHideCloseBtn", &UpdateName::isHideCloseBtn);
    b.method("checkName", &UpdateName::checkName);
    b.method("clickYesEvent", &UpdateName::clickYesEvent);
    b.method("clickCloseWinNameEvent", &UpdateName::clickCloseWinNameEvent);
}

void UpdateName::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    habits::fitToStage(_bgColor.get(), _content.get());
    // Starts from an empty list, so that a second onInit would not add the words twice.
    sensitiveWords.clear();
    if (auto doc = DataCore::getXml("sensitiveWord"))
        for (auto row : doc->document_element().children()) {
            std::string word = row.attribute("sensitive").value();
            // An empty entry would match every name.
            if (!word.empty()) sensitiveWords.push_back(word);
        }
    _nameTxtInp->setText(data::keys::roleName.get().value_or(""));
    habits::asButton(_btn.get());
    _errerLab->setVisible(false);
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void UpdateName::setUserName(const std::string& text) {
    if (_nameTxtInp) _nameTxtInp->setText(text);
}

void UpdateName::isHideCloseBtn() {
    if (_closeBtn) _closeBtn->setVisible(false);
}

bool UpdateName::checkName(const std::string& name) const {
    // A plain substring search: a forbidden word anywhere in the name rejects it, and an empty
    // list accepts any name.
    for (auto& word : sensitiveWords)
        if (name.find(word) != std::string::npos) return false;
    return true;
}

bool UpdateName::isLength(const std::string& name) {
    // Counts characters, not bytes: three Chinese characters take nine bytes in UTF-8 but count as
    // 3. True means the name is refused.
    return name.empty() || runtime::utf8Length(name) > 8;
}

std::string UpdateName::trimStr(const std::string& text) {
    // For "  ab " the first character that is no space is at 2 and the last at 3, so two are kept.
    // Text of spaces alone has no such character and must return early.
    size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos) return "";
    return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

void UpdateName::onTouch(runtime::Event& e) {
    const display::Touch* touch = shop::touchOn(e, this);
    if (!touch) return;
    auto* target = touch->target();
    bool button = target == _closeBtn.get() || target == _btn.get();
    // The action runs when the touch begins; its end only releases the button's press feedback.
    if (shop::ended(*touch) && button) habits::pressUp(*target);
    if (!shop::began(*touch) || !button) return;
    habits::pressDown(*target, false);
    if (target == _closeBtn.get())
        clickCloseWinNameEvent();
    else
        clickYesEvent();
}

void UpdateName::error(const std::string& text) {
    _errerLab->setText(text);
    _errerLab->setVisible(true);
}

void UpdateName::clickYesEvent() {
    if (!_nameTxtInp) return;
    std::string name = withoutSpaces(_nameTxtInp->text());
    if (!checkName(name)) return error("名字中包含敏感词！");
    // A name of spaces alone would pass the count yet reach the callback empty.
    if (isLength(withoutSpaces(name)) || trimStr(name).empty())
        return error("名字不能为空，不能超过8个字符！");
    // Refuses the hero's name anywhere in the text, not only as the whole name.
    if (name.find(HERO_NAME) != std::string::npos) return error("名字已存在，请重新输入！");
    // Closing can drop the last outside reference to the dialog, and onSetUserName is a member
    // still needed afterwards.
    auto keep = shared_from_this();
    clickCloseWinNameEvent();
    if (!onSetUserName.isFunction()) return;
    runtime::Value args[] = {runtime::Value(trimStr(name))};
    // A failing callback is logged here so that the exception does not escape into the touch
    // handling.
    try {
        onSetUserName.call(runtime::Args(args, 1));
    } catch (const std::exception& e) {
        qxgame::log("改名回调出错：", e.what());
    }
    data::keys::isUpdateName.set(true);
    DataCore::save();
}

void UpdateName::clickCloseWinNameEvent() {
    // Without a parent the dialog is already closed, so a repeated close does nothing.
    if (!parent()) return;
    habits::closeView(std::static_pointer_cast<display::DisplayObject>(shared_from_this()));
}

}  // namespace game::view
