#pragma once
// A quad that shows a texture, optionally as a 9-slice (scale9Grid) or repeated in tiles
// (tileGrid).
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Quad.hpp"
#include "platform/display/Texture.hpp"

namespace platform::display {

class MeshStyle;

class Image : public Quad {
    MUDRIK_BINDABLE(Image, "platform.display.Image")
public:
    explicit Image(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Image> create(std::shared_ptr<Texture> texture) {
        return std::make_shared<Image>(std::move(texture));
    }
    static void bind(runtime::Binding<Image>& b);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    // Keeps the current size; readjustSize() takes the new texture's.
    void setTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    using Quad::readjustSize;
    void readjustSize();

    // In the texture's pixels: the middle part stretches, the corners keep their size.
    const std::optional<Rectangle>& scale9Grid() const { return _scale9Grid; }
    void setScale9Grid(std::optional<Rectangle> grid) {
        _scale9Grid = grid;
        _onePiece = !_scale9Grid && !_tileGrid;
    }
    // x, y: offset of the first tile; width, height: tile size (0 means the texture's).
    const std::optional<Rectangle>& tileGrid() const { return _tileGrid; }
    void setTileGrid(std::optional<Rectangle> grid) {
        _tileGrid = grid;
        _onePiece = !_scale9Grid && !_tileGrid;
    }
    // "bilinear" (the default) or "none"; "trilinear" draws as bilinear.
    const std::string& smoothing() const { return _smoothing; }
    void setSmoothing(const std::string& mode);
    bool textureRepeat() const { return _repeat; }
    void setTextureRepeat(bool on) { _repeat = on; }
    // Draws through the style's program instead of the standard one.
    const std::shared_ptr<MeshStyle>& style() const { return _style; }
    void setStyle(std::shared_ptr<MeshStyle> style) { _style = std::move(style); }

    // What the image is drawn as: rectangles in the image's space and the parts of the
    // texture's region (in its pixels) that they show.
    struct Piece {
        Rectangle pos, tex;
    };
    void pieces(std::vector<Piece>& out) const;
    void render(render::Painter& painter) override;

private:
    Piece singlePiece() const;
    void renderPieces(render::Painter& painter);
    void scale9Pieces(std::vector<Piece>& out) const;
    void tilePieces(std::vector<Piece>& out) const;
    // What drawing reads first, together.
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<MeshStyle> _style;
    bool _smooth = true;  // _smoothing as the painter takes it
    bool _repeat = false;
    bool _onePiece = true;  // neither grid is set
    std::optional<Rectangle> _scale9Grid, _tileGrid;
    std::string _smoothing = "bilinear";
};

}  // namespace platform::display
