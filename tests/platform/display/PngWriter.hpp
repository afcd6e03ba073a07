/*
 * Builds PNG files in memory, so that a test can state a picture's samples and get back the bytes
 * of a real file. A PngSpec collects size, colour type, samples and optional palette, colour key
 * or interlacing through chained setters, and writePng hands it to libpng, which appends its
 * output to a string. pngChunk and pngBigEndian assemble single chunks by hand, for files that
 * libpng would not write itself.
 */
#pragma once
// Small PNGs written by libpng in any colour type, and raw chunks for broken ones.
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct PngSpec {
    PngSpec(int w, int h, int type, int bits, std::vector<uint16_t> values)
        : width(w), height(h), colorType(type), depth(bits), samples(std::move(values)) {}
    PngSpec& withPalette(std::vector<png_color> colours, std::vector<uint8_t> alpha = {}) {
        palette = std::move(colours), paletteAlpha = std::move(alpha);
        return *this;
    }
    PngSpec& keyed(png_color_16 key) {
        transparentKey = true, keyColor = key;
        return *this;
    }
    PngSpec& interlace() {
        interlaced = true;
        return *this;
    }
    int width, height, colorType, depth;
    std::vector<uint16_t> samples;  // row after row, one value per channel
    std::vector<png_color> palette;
    std::vector<uint8_t> paletteAlpha;  // tRNS of a paletted picture
    bool transparentKey = false;        // tRNS of a grey or RGB picture: keyColor
    png_color_16 keyColor{};
    bool interlaced = false;
};

inline std::string writePng(const PngSpec& s) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands the encoded bytes to this callback piece by piece; out must outlive the write
    // struct because only its address is registered.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
        },
        nullptr);
    png_set_IHDR(png, info, s.width, s.height, s.depth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    if (!s.paletteAlpha.empty())
        png_set_tRNS(png, info, s.paletteAlpha.data(), static_cast<int>(s.paletteAlpha.size()), nullptr);
    if (s.transparentKey) png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16*>(&s.keyColor));
    png_write_info(png, info);
    // With packing on, libpng takes one byte per sample and squeezes the bits itself, so the row
    // loop needs no case for depths 1, 2 and 4.
    if (s.depth < 8) png_set_packing(png);
    // Dividing by the height gives samples per row with the channels already counted: 24 RGBA
    // samples in 2 rows make 12, for 3 pixels.
    size_t perRow = s.samples.size() / s.height;
    std::vector<std::vector<png_byte>> rows(s.height);
    std::vector<png_bytep> pointers;
    for (int y = 0; y < s.height; ++y) {
        for (size_t i = 0; i < perRow; ++i) {
            uint16_t v = s.samples[y * perRow + i];
            // PNG stores 16-bit samples high byte first: 0x1234 becomes 0x12, 0x34.
            if (s.depth == 16) rows[y].push_back(static_cast<png_byte>(v >> 8));
            rows[y].push_back(static_cast<png_byte>(v & 0xFF));
        }
        // The address is taken once the row is full, since push_back may move its buffer.
        pointers.push_back(rows[y].data());
    }
    // This call also makes the seven Adam7 passes when the header asks for interlacing.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// One chunk: length, type, data, CRC; the length field may lie.
inline std::string pngChunk(const std::string& type, const std::string& data, int64_t length = -1) {
    uint32_t n = length < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(length);
    std::string c;
    for (int shift = 24; shift >= 0; shift -= 8) c += static_cast<char>((n >> shift) & 0xFF);
    c += type + data;
    // The checksum covers type and data but not the length, hence the skipped 4 bytes; a chunk
    // with a false length still carries a CRC that matches its bytes.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(c.data() + 4), static_cast<uInt>(c.size() - 4));
    for (int shift = 24; shift >= 0; shift -= 8) c += static_cast<char>((crc >> shift) & 0xFF);
    return c;
}

inline std::string pngBigEndian(uint32_t v) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    return s;
}

}  // namespace testing_support
