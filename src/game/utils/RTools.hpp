#pragma once
// Class functions for small files: above all reading a text file whatever its character set
// (the version files), and a few writers, readers and name helpers.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Canvas.hpp"
#include "platform/display/Texture.hpp"
#include "platform/runtime/Value.hpp"

namespace game::utils {

class RTools {
public:
    // The file's text as UTF-8: by its byte-order mark; XML that does not read as UTF-8 is
    // taken as GB2312 unless a mark says otherwise. None when the file cannot be read.
    static std::optional<std::string> readString(const std::filesystem::path& file);
    static bool saveString(const std::filesystem::path& file, const std::string& text);
    static bool saveByteArray(const std::filesystem::path& file, const std::string& bytes);
    static std::optional<std::string> readByteArray(const std::filesystem::path& file);  // none for a folder
    // "true"/"false" to Booleans, "null" to "无", plainly written integers to numbers.
    static platform::runtime::Value type(const std::string& text);
    static std::string optimizeName(const std::string& text);
    // A second named store beside the save, written at once.
    static void setObject(const std::string& key, const platform::runtime::Value& value);
    static platform::runtime::Value getObject(const std::string& key);

    // Bytes of the given character set ("utf-16le", "utf-16be", "utf-8", "gb2312") as UTF-8;
    // what cannot be decoded becomes U+FFFD.
    static std::string decode(const std::string& bytes, const std::string& charset);

    // Decodes the file as a picture and hands it over; a file that cannot be read or decoded
    // is traced and the callback gets none.
    static void readImage(const std::filesystem::path& file,
                          const std::function<void(std::shared_ptr<platform::display::Texture>)>& callback);
    // Redraws the canvas as a frame of one-pixel lines at half opacity around the rectangle's
    // size and moves it to the rectangle's corner, in whole pixels.
    static void createSelectSprite(platform::display::Canvas& sprite,
                                   const platform::display::Rectangle& rect);
};

}  // namespace game::utils
