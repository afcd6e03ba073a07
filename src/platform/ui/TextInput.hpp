#pragma once
// A single line of typed text. Typing reaches the focused input only: the host's
// "textInput" events (SDL text input, so composed Chinese arrives as whole characters) and
// "keyDown" for backspace and enter. A tap on the input focuses it; a touch that begins
// anywhere else on the stage takes the focus away.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/TextField.hpp"
#include "platform/ui/Control.hpp"

namespace platform::ui {

class TextInput : public Control {
    MUDRIK_BINDABLE(TextInput, "platform.ui.TextInput")
public:
    TextInput();
    ~TextInput() override;
    static std::shared_ptr<TextInput> create() { return std::make_shared<TextInput>(); }
    static void bind(runtime::Binding<TextInput>& b);

    const std::string& text() const { return _text; }
    // Set by code: taken as it is (no restrict, no maximum). "change" when it differs.
    void setText(std::string text);
    // Shown while the text is empty.
    const std::string& prompt() const { return _prompt; }
    void setPrompt(std::string prompt);
    // In characters (code points); 0 is no limit.
    int maxChars() const { return _maxChars; }
    void setMaxChars(int n) { _maxChars = n < 0 ? 0 : n; }
    // The characters typing may add: "0-9A-Za-z" ranges, "^" excludes what follows, "\\"
    // takes the next character as it is. Empty: any.
    const std::string& restrict() const { return _restrict; }
    void setRestrict(std::string chars) { _restrict = std::move(chars); }
    bool isEditable() const { return _editable; }
    void setIsEditable(bool on);
    const display::TextFormat& textFormat() const { return _format; }
    void setTextFormat(display::TextFormat format);
    const display::TextFormat& promptFormat() const { return _promptFormat; }
    void setPromptFormat(display::TextFormat format);
    const std::shared_ptr<display::DisplayObject>& backgroundSkin() const { return _background; }
    void setBackgroundSkin(std::shared_ptr<display::DisplayObject> skin);

    bool hasFocus() const;
    void setFocus();
    void clearFocus();
    // The input that typing reaches now, or null.
    static TextInput* focused();

    // What typing does; true when the focused input used it.
    static bool typeText(const std::string& utf8);
    static bool pressKey(uint32_t keyCode);
    // Forwards a host's "textInput" and "keyDown" events to the focused input.
    static void listenToHost(runtime::EventDispatcher& hostEvents);

    // The whole box takes touches.
    display::DisplayObject* hitTest(display::Point local) override;
    void dispose() override;

protected:
    void initialize() override;
    void draw(unsigned flags) override;

private:
    bool allowed(char32_t c) const;
    void insert(const std::string& utf8);
    void erase();
    void onTouch(runtime::Event& e);
    std::string _text, _prompt, _restrict;
    int _maxChars = 0;
    bool _editable = true;
    display::TextFormat _format, _promptFormat;
    std::shared_ptr<display::DisplayObject> _background;
    std::shared_ptr<display::TextField> _field, _promptField;
    std::shared_ptr<display::DisplayObject> _caret;
    runtime::ListenerId _stageListener = 0;
    std::weak_ptr<display::DisplayObject> _listenedStage;
    int _touchId = -1;
};

}  // namespace platform::ui
