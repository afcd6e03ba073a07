#pragma once
// A text on a 9-slice background, both centred on the label's origin: name labels of map
// objects and the rows of the choice menu.
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace qxgame::display {

class TextureUIText : public DisplayObjectContainer {
    MUDRIK_BINDABLE(TextureUIText, "qxgame.display.TextureUIText")
public:
    static inline std::string defaultTextureName = "s9_namespr";
    explicit TextureUIText(const std::string& text, const std::optional<std::string>& s9name = std::nullopt,
                           double size = 12);
    static void bind(platform::runtime::Binding<TextureUIText>& b);

    void setWidth(double w) override;
    const std::shared_ptr<platform::display::Image>& bg() const { return _bg; }
    const std::shared_ptr<platform::display::TextField>& textField() const { return _text; }
    // The label answers touches as one target.
    platform::display::DisplayObject* hitTest(Point local) override;

private:
    void centre();
    std::shared_ptr<platform::display::Image> _bg;
    std::shared_ptr<platform::display::TextField> _text;
};

}  // namespace qxgame::display
