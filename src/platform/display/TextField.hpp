#pragma once
// A box of text: TrueType through the font table, or a registered bitmap font when the
// format's font names one. The text is laid out and drawn into a texture when it changes;
// the box (not the ink) is the field's bounds and its one touch target.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/TextFormat.hpp"
#include "platform/display/Texture.hpp"

namespace platform::display {

class Sprite;

class TextField : public DisplayObjectContainer {
    MUDRIK_BINDABLE(TextField, "platform.display.TextField")
public:
    TextField(double width, double height, std::string text = "", TextFormat format = {});
    static std::shared_ptr<TextField> create(double width, double height, std::string text = "",
                                             TextFormat format = {}) {
        return std::make_shared<TextField>(width, height, std::move(text), std::move(format));
    }
    static void bind(runtime::Binding<TextField>& b);

    const std::string& text() const { return _text; }
    void setText(std::string text);
    const TextFormat& format() const { return _format; }
    void setFormat(TextFormat format);
    // The <font> subset of Html.hpp.
    bool isHtmlText() const { return _html; }
    void setIsHtmlText(bool on);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool on);
    // "none", "horizontal", "vertical" or "bothDirections": the box follows the text.
    const std::string& autoSize() const { return _autoSize; }
    void setAutoSize(const std::string& mode);

    // The box: setting the size resizes the box rather than scaling it.
    double width() const override;
    double height() const override;
    void setWidth(double w) override;
    void setHeight(double h) override;
    // Where the text's ink lies, in the field's own space.
    Rectangle textBounds();

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(render::Painter& painter) override;
    void dispose() override;

private:
    void invalidateText() { _dirty = true; }
    void layout();
    void layoutBitmap();
    double boxWidth() const;
    double boxHeight() const;

    std::string _text;
    TextFormat _format;
    bool _html = false, _wordWrap = true, _dirty = true;
    std::string _autoSize = "none";
    double _width, _height;
    Rectangle _textBounds;
    std::shared_ptr<Texture> _texture;  // TrueType text
    std::shared_ptr<Sprite> _glyphs;    // bitmap-font text
};

}  // namespace platform::display
