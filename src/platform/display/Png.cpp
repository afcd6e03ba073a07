#include "platform/display/Png.hpp"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace platform::display {

namespace {

constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Ancillary chunks the textures never use whose content libpng would inflate or keep.
constexpr png_byte SKIPPED[] = "iCCP\0iTXt\0tEXt\0zTXt\0sPLT\0eXIf";
constexpr int SKIPPED_COUNT = 6;

// Everything the callbacks reach, plain data only: libpng leaves by longjmp.
struct Reader {
    const unsigned char* data;
    size_t size, pos;
    char message[160];
};

void onError(png_structp png, png_const_charp message) {
    auto* r = static_cast<Reader*>(png_get_error_ptr(png));
    std::strncpy(r->message, message ? message : "broken PNG", sizeof r->message - 1);
    r->message[sizeof r->message - 1] = 0;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onRead(png_structp png, png_bytep dest, size_t length) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (length > r->size - r->pos) png_error(png, "the file ends inside a chunk");
    std::memcpy(dest, r->data + r->pos, length);
    r->pos += length;
}

uint32_t bigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// libpng's part, with no C++ object alive across its jumps: out's buffer is sized before
// the rows are read and only written through a raw pointer.
bool decode(Reader& r, int maxSide, DecodedPicture& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onError, onWarning);
    if (!png) {
        std::strcpy(r.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    png_bytep* volatile rows = nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info) std::strcpy(r.message, "out of memory");
        delete[] rows;
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &r, onRead);
    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, SKIPPED, SKIPPED_COUNT);
    png_read_info(png, info);

    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // no-op when the picture has alpha
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected row layout");

    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    bool allocated = true;
    try {
        out.rgba.assign(size_t(w) * h * 4, 0);
        rows = new png_bytep[h];
    } catch (const std::bad_alloc&) {
        allocated = false;  // jumping out of a handler would leak the exception
    }
    if (!allocated) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.rgba.data() + size_t(y) * w * 4;
    png_read_image(png, rows);
    delete[] rows;
    rows = nullptr;
    // The chunks after the pixels hold nothing a texture needs: they are not read.
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool isPng(std::string_view bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), SIGNATURE, 8) == 0;
}

bool decodePng(std::string_view bytes, int maxSide, DecodedPicture& out, std::string& why) {
    out = {};
    if (!isPng(bytes)) {
        why = "not a PNG";
        return false;
    }
    // The header's size first, so that a picture too large for a texture takes no memory.
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() >= 24 && std::memcmp(p + 12, "IHDR", 4) == 0) {
        uint32_t w = bigEndian(p + 16), h = bigEndian(p + 20);
        if (w > uint32_t(maxSide) || h > uint32_t(maxSide)) {
            why = "the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                  " pixels, over the texture limit of " + std::to_string(maxSide);
            return false;
        }
    }
    Reader r{p, bytes.size(), 0, {}};
    if (!decode(r, maxSide, out)) {
        out = {};
        why = std::string("broken PNG: ") + r.message;
        return false;
    }
    return true;
}

}  // namespace platform::display
