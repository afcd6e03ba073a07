/*
 * Lays out a string and keeps the result as one picture, made late: the setters only mark the text
 * dirty, and layout() runs when render(), textBounds() or a box side that follows the text needs
 * the answer. Text becomes runs of one colour and size, runs become tokens, tokens are packed into
 * lines, and the words are blended into a pixel buffer that ends as _texture. A bitmap font skips
 * all that and yields _glyphs instead. Layout drops both before it starts, so they are not set
 * together.
 */
#include "platform/display/TextField.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/BitmapFont.hpp"
#include "platform/display/Fonts.hpp"
#include "platform/display/Html.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Texture.hpp"
#include "platform/render/Painter.hpp"
#include "platform/runtime/Convert.hpp"

namespace platform::display {

namespace {

// A box side from a layout file can be any number; the text picture is never larger than
// a texture may be, and a NaN or huge side must not reach an int.
int pictureSide(double side) {
    // NaN fails this comparison, so the negated test catches it along with zero and negative
    // sides.
    if (!(side >= 1)) return 1;
    return static_cast<int>(std::ceil(std::min(side, double(Texture::MAX_SIDE))));
}

constexpr double GUTTER = 2;  // blank border inside the box

// The smallest piece, which a line break does not split. Its width stays 0 until layout() measures
// it.
struct Token {
    std::string text;
    uint32_t color;
    int size;
    bool blank = false, newline = false;
    double width = 0;
};

// Scripts without blanks between words break after any character.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}

// Splits runs into words, single blanks and newlines: "a b" gives a word, a blank and a word. A
// tab counts as one blank. A word ends with its run, so a token has just one colour and size.
std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> out;
    for (auto& run : runs) {
        int size = std::max(1, static_cast<int>(std::lround(run.size)));
        std::string word;
        auto flush = [&] {
            if (!word.empty()) out.push_back({std::move(word), run.color, size});
            word.clear();
        };
        for (char32_t c : runtime::utf8Decode(run.text)) {
            // With the carriage return dropped, a CR LF pair ends one line only.
            if (c == U'\r') continue;
            if (c == U'\n') {
                flush();
                out.push_back({"", run.color, size, false, true});
            } else if (c == U' ' || c == U'\t') {
                flush();
                out.push_back({" ", run.color, size, true});
            } else if (breaksAnywhere(c)) {
                flush();
                out.push_back({runtime::utf8Encode(c), run.color, size});
            } else {
                word += runtime::utf8Encode(c);
            }
        }
        flush();
    }
    return out;
}

struct Line {
    std::vector<Token> tokens;
    double width = 0, height = 0, ascent = 0;
};

// Draws white glyph coverage in a colour over a premultiplied buffer.
void blit(SDL_Surface* s, uint32_t color, int x0, int y0, std::vector<uint8_t>& buf, int bw, int bh) {
    // This format puts alpha in the top byte of each 32-bit pixel. Only that alpha is read; the
    // colour comes from the argument.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    uint32_t cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    for (int y = 0; y < argb->h; ++y) {
        int by = y0 + y;
        // Text may start above or left of the box or run past it. Skipping such pixels is what
        // clips it and keeps writes inside the buffer.
        if (by < 0 || by >= bh) continue;
        auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            int bx = x0 + x;
            if (bx < 0 || bx >= bw) continue;
            uint32_t a = row[x] >> 24;
            if (!a) continue;
            uint8_t* d = &buf[(static_cast<size_t>(by) * bw + bx) * 4];
            uint32_t inv = 255 - a;
            // Source over destination, with the colour multiplied by coverage here. A channel of
            // 255 at coverage 128 over an empty pixel gives (255 * 128 + 127) / 255 = 128, and
            // alpha comes to 128 too, so the buffer stays premultiplied.
            d[0] = static_cast<uint8_t>((cr * a + d[0] * inv + 127) / 255);
            d[1] = static_cast<uint8_t>((cg * a + d[1] * inv + 127) / 255);
            d[2] = static_cast<uint8_t>((cb * a + d[2] * inv + 127) / 255);
            d[3] = static_cast<uint8_t>((255 * a + d[3] * inv + 127) / 255);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

}  // namespace

TextField::TextField(double width, double height, std::string text, TextFormat format)
    : _text(std::move(text)), _format(std::move(format)), _width(width), _height(height) {}

void TextField::bind(runtime::Binding<TextField>& b) {
    using T = TextField;
    b.inherit<DisplayObjectContainer>()
        .property(
            "text", [](T& t) { return t.text(); }, [](T& t, std::string s) { t.setText(std::move(s)); })
        .property("isHtmlText", &T::isHtmlText, &T::setIsHtmlText)
        .property("wordWrap", &T::wordWrap, &T::setWordWrap)
        .property(
            "autoSize", [](T& t) { return t.autoSize(); }, [](T& t, std::string s) { t.setAutoSize(s); });
}

void TextField::setText(std::string text) {
    // Equal text keeps the finished picture, so setting it again costs no new layout.
    if (text == _text) return;
    _text = std::move(text);
    invalidateText();
}

void TextField::setFormat(TextFormat format) {
    _format = std::move(format);
    invalidateText();
}

void TextField::setIsHtmlText(bool on) {
    if (on != _html) _html = on, invalidateText();
}

void TextField::setWordWrap(bool on) {
    if (on != _wordWrap) _wordWrap = on, invalidateText();
}

void TextField::setAutoSize(const std::string& mode) {
    if (mode != "none" && mode != "horizontal" && mode != "vertical" && mode != "bothDirections")
        throw std::invalid_argument("unknown text auto size: " + mode);
    if (mode != _autoSize) _autoSize = mode, invalidateText();
}

double TextField::boxWidth() const {
    // Only a side that follows the text depends on layout; a fixed side is right even while the
    // text is dirty.
    if (_dirty && (_autoSize == "horizontal" || _autoSize == "bothDirections"))
        const_cast<TextField*>(this)->layout();
    return _width;
}

double TextField::boxHeight() const {
    if (_dirty && (_autoSize == "vertical" || _autoSize == "bothDirections"))
        const_cast<TextField*>(this)->layout();
    return _height;
}

double TextField::width() const {
    return boxWidth() * std::abs(scaleX());
}
double TextField::height() const {
    return boxHeight() * std::abs(scaleY());
}

void TextField::setWidth(double w) {
    // The stored side is unscaled. With scaleX 2, setting 100 stores 50 and width() gives 100
    // again. A scale of 0 counts as 1, which avoids dividing by zero.
    double s = scaleX() != 0 ? std::abs(scaleX()) : 1;
    if (w / s != _width) _width = w / s, invalidateText();
}

void TextField::setHeight(double h) {
    double s = scaleY() != 0 ? std::abs(scaleY()) : 1;
    if (h / s != _height) _height = h / s, invalidateText();
}

Rectangle TextField::textBounds() {
    if (_dirty) layout();
    return _textBounds;
}

Rectangle TextField::getBounds(const DisplayObject* target) const {
    return getTransformationMatrix(target).transformRect(0, 0, boxWidth(), boxHeight());
}

DisplayObject* TextField::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return Rectangle{0, 0, boxWidth(), boxHeight()}.contains(local.x, local.y) ? this : nullptr;
}

void TextField::dispose() {
    _texture.reset();
    // The glyph sprite is held outside the child list, so it is disposed here rather than with the
    // children.
    if (_glyphs) _glyphs->dispose();
    _glyphs.reset();
    DisplayObjectContainer::dispose();
}

void TextField::layoutBitmap() {
    BitmapFont* font = bitmapFont(_format.font);
    std::string plain;
    // The whole text goes out in the format's one size and colour, so only the bare text of the
    // HTML runs is kept.
    if (_html) {
        for (auto& r : parseHtml(_text, _format.color, _format.size)) plain += r.text;
    } else {
        plain = _text;
    }
    _glyphs = font->createSprite(_width, _height, plain, _format.size, _format.color, _format.horizontalAlign,
                                 _format.verticalAlign);
    _textBounds = _glyphs->getBounds(_glyphs.get());
}

void TextField::layout() {
    _dirty = false;
    _texture.reset();
    if (_glyphs) _glyphs->dispose();
    _glyphs.reset();
    _textBounds = {};
    if (bitmapFont(_format.font)) return layoutBitmap();

    std::vector<TextRun> runs = _html ? parseHtml(_text, _format.color, _format.size)
                                      : std::vector<TextRun>{{_text, _format.color, _format.size}};
    std::vector<Token> tokens = tokenize(runs);
    bool growX = _autoSize == "horizontal" || _autoSize == "bothDirections";
    bool growY = _autoSize == "vertical" || _autoSize == "bothDirections";
    // The gutter counts on both sides: a box 60 wide leaves 56 for a line. A width that follows
    // the text sets no limit, so only newlines break lines then.
    double limit = _wordWrap && !growX ? _width - 2 * GUTTER : INFINITY;
    int baseSize = std::max(1, static_cast<int>(std::lround(_format.size)));

    std::vector<Line> lines(1);
    auto metrics = [&](Line& l, int size) {
        if (TTF_Font* f = openFont(_format.font, size, _format.bold)) {
            l.height = std::max(l.height, static_cast<double>(TTF_FontLineSkip(f)));
            l.ascent = std::max(l.ascent, static_cast<double>(TTF_FontAscent(f)));
        }
    };
    for (auto& t : tokens) {
        if (t.newline) {
            // The newline's own size gives height to a line that holds nothing else, so two
            // newlines in a row leave a gap.
            metrics(lines.back(), t.size);
            lines.emplace_back();
            continue;
        }
        TTF_Font* f = openFont(_format.font, t.size, _format.bold);
        int w = 0, h = 0;
        if (f) TTF_SizeUTF8(f, t.text.c_str(), &w, &h);
        t.width = w;
        Line* line = &lines.back();
        // An empty line takes its first token however wide; otherwise a word over the limit would
        // leave an empty line above it. Such a word is not split but clipped when drawn.
        if (line->width + t.width > limit && !line->tokens.empty()) {
            lines.emplace_back();
            line = &lines.back();
            if (t.blank) continue;  // a break swallows the blank
        }
        metrics(*line, t.size);
        line->width += t.width;
        line->tokens.push_back(std::move(t));
    }
    for (auto& l : lines) {
        // Blanks at a line's end take no room.
        while (!l.tokens.empty() && l.tokens.back().blank)
            l.width -= l.tokens.back().width, l.tokens.pop_back();
        // A line without metrics, such as the one after a final newline, takes the format's size.
        if (l.height == 0) metrics(l, baseSize);
    }
    double textW = 0, textH = 0;
    for (auto& l : lines) textW = std::max(textW, l.width), textH += l.height;
    // Settled before the alignment and the buffer size use them, and written directly because
    // setWidth() and setHeight() would mark the text dirty again.
    if (growX) _width = std::ceil(textW + 2 * GUTTER);
    if (growY) _height = std::ceil(textH + 2 * GUTTER);

    const std::string& ha = _format.horizontalAlign;
    const std::string& va = _format.verticalAlign;
    // In a box 40 high, text 28 high starts at 10 for bottom, 6 for center and 2 otherwise.
    // Centred text taller than the box starts above it, at a negative value.
    double top = va == "bottom" ? _height - GUTTER - textH : va == "center" ? (_height - textH) / 2 : GUTTER;
    bool any = std::any_of(lines.begin(), lines.end(), [](auto& l) { return !l.tokens.empty(); });
    if (!any) return;
    int bw = pictureSide(_width), bh = pictureSide(_height);
    std::vector<uint8_t> buf(static_cast<size_t>(bw) * bh * 4, 0);
    double y = top, minX = INFINITY;
    for (auto& l : lines) {
        double x = ha == "right"    ? _width - GUTTER - l.width
                   : ha == "center" ? (_width - l.width) / 2
                                    : GUTTER;
        if (!l.tokens.empty()) minX = std::min(minX, x);
        for (auto& t : l.tokens) {
            TTF_Font* f = openFont(_format.font, t.size, _format.bold);
            if (f && !t.blank) {
                SDL_Color white{255, 255, 255, 255};
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, t.text.c_str(), white)) {
                    // This is the top of the glyph picture. In a line of ascent 20, a token of
                    // ascent 12 goes 8 lower, which puts both on one baseline.
                    int baseline = static_cast<int>(std::lround(y + l.ascent - TTF_FontAscent(f)));
                    blit(s, t.color, static_cast<int>(std::lround(x)), baseline, buf, bw, bh);
                    SDL_FreeSurface(s);
                }
            }
            x += t.width;
        }
        y += l.height;
    }
    _textBounds = {minX, top, textW, textH};
    // The buffer is premultiplied already; multiplying by alpha again would darken the glyph
    // edges.
    _texture = Texture::fromPixels(bw, bh, std::move(buf), true);
}

void TextField::render(render::Painter& painter) {
    if (_dirty) layout();
    if (_texture)
        painter.batchRegion({0, 0, _texture->width(), _texture->height()}, *_texture,
                            {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF});
    if (_glyphs) painter.drawChild(*_glyphs);
    DisplayObjectContainer::render(painter);
}

}  // namespace platform::display
