/*
 * Edits one line of text, with at most one input focused at a time. A touch that starts and ends
 * on the box calls setFocus, which records the input in a shared pointer, watches the stage for
 * touches elsewhere and switches on SDL text input; clearFocus undoes all three. listenToHost
 * routes host events to the focused input through typeText and pressKey. Typed text is filtered in
 * insert and stored by setText, and draw then shows it with the caret, or the prompt while the
 * text is empty.
 */
#include "platform/ui/TextInput.hpp"

#include <SDL.h>

#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/InputEvents.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Theme.hpp"

namespace platform::ui {

using display::DisplayObject;
namespace TouchPhase = display::TouchPhase;

namespace {
// Weak, so having the focus does not keep an input alive; once the input is destroyed, focused()
// returns null.
std::weak_ptr<DisplayObject>& focusHolder() {
    static std::weak_ptr<DisplayObject> f;
    return f;
}

// The platform's own IME window follows the focus; without video (tests) there is none.
void textInputActive(bool on, const display::Rectangle& where) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) {
        SDL_Rect r{static_cast<int>(where.x), static_cast<int>(where.y), static_cast<int>(where.width),
                   static_cast<int>(where.height)};
        // Set before input starts, so that an IME can place its window beside the field.
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}
}  // namespace

TextInput::TextInput() {
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
    // These defaults come before the theme call, so formats set by the theme replace them.
    _promptFormat.color = 0x999999;
    _format.horizontalAlign = _promptFormat.horizontalAlign = "left";
    theme().styleTextInput(*this);
}

TextInput::~TextInput() {
    // The stage listener captures this and must not outlive the input. The stage is held weakly
    // because it may be destroyed first.
    if (auto s = _listenedStage.lock()) s->removeEventListener(_stageListener);
}

void TextInput::bind(runtime::Binding<TextInput>& b) {
    b.inherit<Control>()
        .property(
            "text", [](TextInput& t) { return t.text(); },
            [](TextInput& t, std::string s) { t.setText(std::move(s)); })
        .property(
            "prompt", [](TextInput& t) { return t.prompt(); },
            [](TextInput& t, std::string s) { t.setPrompt(std::move(s)); })
        .property("maxChars", &TextInput::maxChars, &TextInput::setMaxChars)
        .property(
            "restrict", [](TextInput& t) { return t.restrict(); },
            [](TextInput& t, std::string s) { t.setRestrict(std::move(s)); })
        .method("setFocus", &TextInput::setFocus)
        .method("clearFocus", &TextInput::clearFocus);
}

void TextInput::setText(std::string text) {
    // The character filter and the length limit belong to insert; text set here is stored as
    // given. Setting the same text again sends no change.
    if (text == _text) return;
    _text = std::move(text);
    invalidate(Invalidation::DATA);
    dispatchEventWith(ControlEvent::CHANGE);
}

void TextInput::setPrompt(std::string prompt) {
    _prompt = std::move(prompt);
    invalidate(Invalidation::DATA);
}

void TextInput::setIsEditable(bool on) {
    _editable = on;
    if (!on) clearFocus();
}

void TextInput::setTextFormat(display::TextFormat format) {
    _format = std::move(format);
    invalidate(Invalidation::STYLES);
}

void TextInput::setPromptFormat(display::TextFormat format) {
    _promptFormat = std::move(format);
    invalidate(Invalidation::STYLES);
}

void TextInput::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    if (skin == _background) return;
    if (_background && _background->parent() == this) removeChild(_background.get());
    _background = std::move(skin);
    // The comma puts both calls under the if. Index 0 keeps the skin behind the text and caret,
    // whenever it is set.
    if (_background) _background->setTouchable(false), addChildAt(_background, 0);
    invalidate(Invalidation::SKIN);
}

TextInput* TextInput::focused() {
    auto f = focusHolder().lock();
    // The cast holds because setFocus is the one place that fills the holder, with a TextInput.
    return f ? static_cast<TextInput*>(f.get()) : nullptr;
}

bool TextInput::hasFocus() const {
    return focused() == this;
}

void TextInput::setFocus() {
    if (hasFocus() || !_editable || disposed()) return;
    // The old input lets go first: its clearFocus stops SDL text input, which would otherwise end
    // the session started below for this one.
    if (auto* previous = focused()) previous->clearFocus();
    focusHolder() = self();
    // Any touch that begins elsewhere ends the typing.
    if (auto* s = stage()) {
        _listenedStage = s->self();
        _stageListener = s->addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& ev) {
            auto& e = static_cast<display::TouchEvent&>(ev);
            for (auto& t : e.touches)
                if (t.phase == TouchPhase::BEGAN && !t.isTouching(this)) {
                    clearFocus();
                    return;
                }
        });
    }
    textInputActive(true, getBounds(base()));
    invalidate(Invalidation::STATE);
    dispatchEventWith(ControlEvent::FOCUS_IN);
}

void TextInput::clearFocus() {
    if (!hasFocus()) return;
    // Emptied before the event goes out, so a FOCUS_OUT handler sees no focus and a nested
    // clearFocus returns at once.
    focusHolder().reset();
    if (auto s = _listenedStage.lock()) s->removeEventListener(_stageListener);
    _listenedStage.reset();
    textInputActive(false, {});
    invalidate(Invalidation::STATE);
    dispatchEventWith(ControlEvent::FOCUS_OUT);
}

bool TextInput::typeText(const std::string& utf8) {
    auto* f = focused();
    if (!f) return false;
    f->insert(utf8);
    return true;
}

bool TextInput::pressKey(uint32_t keyCode) {
    auto* f = focused();
    if (!f) return false;
    auto keep = f->self();  // an "enter" handler may close the view
    if (keyCode == input::KeyCode::BACKSPACE)
        f->erase();
    else if (keyCode == input::KeyCode::ENTER)
        f->dispatchEventWith(ControlEvent::ENTER);
    else
        return false;
    return true;
}

void TextInput::listenToHost(runtime::EventDispatcher& events) {
    events.addEventListener(input::EventType::TEXT_INPUT, [](runtime::Event& e) {
        if (auto* t = dynamic_cast<input::TextInputEvent*>(&e)) typeText(t->text);
    });
    // The default action is prevented only for a key that pressKey used, which takes a focused
    // input and backspace or enter; other keys pass on.
    events.addEventListener(input::EventType::KEY_DOWN, [](runtime::Event& e) {
        if (auto* k = dynamic_cast<input::KeyboardEvent*>(&e); k && pressKey(k->keyCode)) k->preventDefault();
    });
}

// Parsed on every call: restricts are a few characters and typing is slow.
bool TextInput::allowed(char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;  // one line, no control characters
    if (_restrict.empty()) return true;
    std::u32string r = runtime::utf8Decode(_restrict);
    bool excluding = false, anyIncluded = false, included = false, excluded = false;
    // Each turn reads one character or one range, and a caret flips between including and
    // excluding. For "a-z^x", a to z is included, then x excluded, so "b" passes while "x" and "B"
    // do not.
    for (size_t i = 0; i < r.size(); ++i) {
        char32_t from = r[i];
        if (from == U'^') {
            excluding = !excluding;
            continue;
        }
        // A backslash makes the next character literal, so a caret can itself be listed.
        if (from == U'\\' && i + 1 < r.size()) from = r[++i];
        char32_t to = from;
        // A range needs a character after the hyphen; a hyphen at the very end is read as itself.
        if (i + 2 < r.size() && r[i + 1] == U'-') {
            i += 2;
            to = r[i];
            if (to == U'\\' && i + 1 < r.size()) to = r[++i];
        }
        bool in = c >= from && c <= to;
        if (excluding) {
            excluded = excluded || in;
        } else {
            anyIncluded = true;
            included = included || in;
        }
    }
    // A restrict with only exclusions, such as "^0-9", admits everything else, which is why an
    // empty include list counts as a match.
    return (included || !anyIncluded) && !excluded;
}

void TextInput::insert(const std::string& utf8) {
    if (!_editable) return;
    std::u32string typed;
    for (char32_t c : runtime::utf8Decode(utf8))
        if (allowed(c)) typed.push_back(c);
    if (_maxChars > 0) {
        // The inner minimum keeps the unsigned subtraction from wrapping when the text is already
        // over the limit: limit 5 with 8 characters leaves room 0. With limit 10 and 8 characters,
        // the first 2 typed are kept.
        size_t room =
            static_cast<size_t>(_maxChars) - std::min<size_t>(_maxChars, runtime::utf8Length(_text));
        if (typed.size() > room) typed.resize(room);
    }
    if (typed.empty()) return;
    setText(_text + runtime::utf8Encode(typed));
}

void TextInput::erase() {
    if (!_editable || _text.empty()) return;
    // The text is not empty here, so n - 1 cannot wrap. Counting through the UTF-8 helpers avoids
    // cutting a multi-byte character in half.
    size_t n = runtime::utf8Length(_text);
    setText(runtime::utf8Substr(_text, 0, n - 1));
}

void TextInput::onTouch(runtime::Event& ev) {
    auto& e = static_cast<display::TouchEvent&>(ev);
    if (const auto* t = e.getTouch(this, TouchPhase::BEGAN)) {
        _touchId = t->id;
        return;
    }
    if (_touchId < 0) return;
    const auto* t = e.getTouch(this, TouchPhase::ENDED, _touchId);
    if (!t) return;
    _touchId = -1;
    // Focus waits for the end of the touch, so a touch that another control has claimed meanwhile
    // does not start typing.
    if (TouchClaims::claimedByOther(t->id, this)) return;
    if (insideBox(globalToLocal({t->globalX, t->globalY}))) setFocus();
}

DisplayObject* TextInput::hitTest(display::Point local) {
    // Brings the size up to date before the box is tested.
    validate();
    return visible() && touchable() && insideBox(local) ? this : nullptr;
}

void TextInput::dispose() {
    // Must come first, while the control is still whole: it removes the stage listener, stops SDL
    // text input and dispatches FOCUS_OUT.
    clearFocus();
    Control::dispose();
}

void TextInput::initialize() {
    _promptField = display::TextField::create(0, 0);
    _field = display::TextField::create(0, 0);
    for (auto* f : {_promptField.get(), _field.get()}) {
        f->setWordWrap(false);
        f->setTouchable(false);
    }
    _caret = display::Quad::create(2, 1, 0x000000);
    _caret->setTouchable(false);
    // The order of adding is the drawing order: prompt, text, then caret on top.
    addChild(_promptField);
    addChild(_field);
    addChild(_caret);
}

void TextInput::draw(unsigned) {
    double w = explicitWidth(), h = explicitHeight();
    if (isUnset(w)) w = 160;
    if (isUnset(h)) h = _format.size + 8;
    for (auto* f : {_promptField.get(), _field.get()}) {
        f->setWidth(w);
        f->setHeight(h);
    }
    _field->setFormat(_format);
    _field->setText(_text);
    _promptField->setFormat(_promptFormat);
    _promptField->setText(_prompt);
    _promptField->setVisible(_text.empty());
    if (_background) {
        _background->setWidth(w);
        _background->setHeight(h);
    }
    auto* caret = static_cast<display::Quad*>(_caret.get());
    caret->setVisible(hasFocus());
    if (hasFocus()) {
        // Empty text has no ink to measure, so a zero-width box stands in. With height 20 and size
        // 12 it starts at y 4, and the caret lands at x 3.
        auto ink = _text.empty() ? display::Rectangle{2, (h - _format.size) / 2, 0, _format.size}
                                 : _field->textBounds();
        caret->setColor(_format.color);
        caret->readjustSize(2, ink.height > 0 ? ink.height : _format.size);
        caret->setX(ink.right() + 1);
        caret->setY(ink.y);
    }
    setActualSize(w, h);
}

}  // namespace platform::ui
