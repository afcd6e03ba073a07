#pragma once
// Buttons: a basic button with touch states and skins (what list cells derive from), and
// the button with a label and an icon. "triggered" is dispatched (bubbling) when a touch
// that began on the button ends on it, unless a scrolling list took the touch meanwhile.
#include <map>
#include <memory>
#include <string>

#include "platform/display/TextFormat.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/Layout.hpp"

namespace platform::ui {

class Label;

namespace ButtonState {
inline const std::string UP = "up";
inline const std::string DOWN = "down";
inline const std::string HOVER = "hover";
inline const std::string DISABLED = "disabled";
}  // namespace ButtonState

class BasicButton : public Control {
    MUDRIK_BINDABLE(BasicButton, "platform.ui.BasicButton")
public:
    BasicButton();
    static void bind(runtime::Binding<BasicButton>& b);

    // "disabled" while not enabled, whatever the touch does.
    const std::string& currentState() const;
    // The skin of every state that has none of its own. Image skins without a skin per
    // state are tinted by state (down and disabled darker).
    const std::shared_ptr<display::DisplayObject>& defaultSkin() const { return _defaultSkin; }
    void setDefaultSkin(std::shared_ptr<display::DisplayObject> skin);
    void setSkinForState(const std::string& state, std::shared_ptr<display::DisplayObject> skin);
    std::shared_ptr<display::DisplayObject> skinForState(const std::string& state) const;
    void setIsEnabled(bool on) override;

    // Inside the box, the button is the target when no child is.
    display::DisplayObject* hitTest(display::Point local) override;
    void render(render::Painter& painter) override;

protected:
    void draw(unsigned flags) override;
    // After the skin is sized: place what lies on it.
    virtual void layoutContent(double width, double height) {
        (void)width;
        (void)height;
    }
    // The size the button takes when none is asked for and it has no skin.
    virtual Size contentSize() { return {}; }
    // A completed tap; dispatches "triggered".
    virtual void trigger();
    void setCurrentState(const std::string& state);

private:
    void onTouch(runtime::Event& e);
    struct Skin {
        std::shared_ptr<display::DisplayObject> object;
        double width = 0, height = 0;  // as it came, before the button sized it
    };
    static Skin measured(std::shared_ptr<display::DisplayObject> skin);
    Skin currentSkin() const;

    std::string _state = ButtonState::UP;
    std::shared_ptr<display::DisplayObject> _defaultSkin;
    Skin _default;
    std::map<std::string, Skin> _skins;
    std::shared_ptr<display::DisplayObject> _shown;
    int _touchId = -1;
};

class Button : public BasicButton {
    MUDRIK_BINDABLE(Button, "platform.ui.Button")
public:
    explicit Button(std::string label = "");
    static std::shared_ptr<Button> create(std::string label = "") {
        return std::make_shared<Button>(std::move(label));
    }
    static void bind(runtime::Binding<Button>& b);

    const std::string& label() const { return _label; }
    void setLabel(std::string label);
    // The label fills the button; the format's alignment places the text in it.
    const display::TextFormat& labelFormat() const { return _format; }
    void setLabelFormat(display::TextFormat format);
    double labelOffsetX() const { return _offsetX; }
    double labelOffsetY() const { return _offsetY; }
    void setLabelOffset(double x, double y);
    // Centred on the button, under the label.
    const std::shared_ptr<display::DisplayObject>& icon() const { return _icon; }
    void setIcon(std::shared_ptr<display::DisplayObject> icon);
    Label* labelControl() {
        validate();
        return _labelControl.get();
    }

protected:
    void initialize() override;
    void layoutContent(double width, double height) override;
    Size contentSize() override;

private:
    std::string _label;
    display::TextFormat _format;
    double _offsetX = 0, _offsetY = 0;
    std::shared_ptr<display::DisplayObject> _icon;
    std::shared_ptr<Label> _labelControl;
};

}  // namespace platform::ui
