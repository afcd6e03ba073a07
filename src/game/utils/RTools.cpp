/*
 * Reads text of unknown character set into UTF-8, and adds small helpers for values, names, a key
 * store, pictures and a selection frame. readString guesses the set from the first bytes, tries
 * the content as UTF-8 XML and passes the rest to decode; conversions end in convert, the one
 * place that calls iconv. setObject and getObject share the store that builderStore opens and keep
 * each value as JSON. The functions themselves hold no state between calls.
 */
#include "game/utils/RTools.hpp"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include <pugixml.hpp>

#include "platform/files/Files.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/LocalStore.hpp"
#include "platform/runtime/Trace.hpp"

namespace game::utils {

namespace fs = std::filesystem;
using platform::runtime::Value;

namespace {

const char* const REPLACEMENT = "\xEF\xBF\xBD";

std::string dropUtf8Mark(const std::string& s) {
    return s.rfind("\xEF\xBB\xBF", 0) == 0 ? s.substr(3) : s;
}

// glibc's iconv names; GB18030 reads every GB2312 text the same and a little more.
const char* iconvName(const std::string& charset) {
    if (charset == "utf-16le") return "UTF-16LE";
    if (charset == "utf-16be") return "UTF-16BE";
    if (charset == "gb2312") return "GB18030";
    return "UTF-8";
}

std::string convert(const std::string& bytes, const char* from) {
    iconv_t cd = iconv_open("UTF-8", from);
    // Without a converter the bytes come back unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1)) return bytes;
    std::string out;
    std::string in = bytes;
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char buf[4096];
    while (inLeft > 0) {
        char* outPtr = buf;
        size_t outLeft = sizeof buf;
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buf, static_cast<size_t>(outPtr - buf));
        if (r == static_cast<size_t>(-1)) {
            // The output buffer is full: its content has just been appended, and the next round
            // goes on from the advanced inPtr.
            if (errno == E2BIG) continue;
            // A bad or cut sequence: mark it and go on after its first byte.
            out += REPLACEMENT;
            // The bytes 61 FF 62 become a, U+FFFD, b; without this step the same byte would fail
            // for ever.
            ++inPtr;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

// The bytes as UTF-8 text: what is not UTF-8 becomes U+FFFD.
std::string asUtf8(const std::string& bytes) {
    return convert(dropUtf8Mark(bytes), "UTF-8");
}

bool parsesAsUtf8Xml(const std::string& bytes) {
    // ASCII markup in UTF-16 holds zero bytes and is refused here.
    if (bytes.find('\0') != std::string::npos) return false;
    pugi::xml_document doc;
    // pugixml does not check that the bytes are valid UTF-8, so the text must also survive asUtf8
    // unchanged: the bytes CE DE would come back with U+FFFD and fail the comparison.
    return doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8) &&
           asUtf8(bytes) == dropUtf8Mark(bytes);
}

platform::runtime::LocalStore builderStore() {
    return platform::runtime::LocalStore("net.qxgame.act.builder",
                                         platform::files::Folders::applicationStorage());
}

}  // namespace

std::string RTools::decode(const std::string& bytes, const std::string& charset) {
    // The mark is cut off, or it would stay in the text as U+FEFF. UTF-16 without a mark falls
    // through to the last line.
    if (charset == "utf-16le" && bytes.rfind("\xFF\xFE", 0) == 0) return convert(bytes.substr(2), "UTF-16LE");
    if (charset == "utf-16be" && bytes.rfind("\xFE\xFF", 0) == 0) return convert(bytes.substr(2), "UTF-16BE");
    if (charset == "utf-8") return asUtf8(bytes);
    return convert(bytes, iconvName(charset));
}

std::optional<std::string> RTools::readString(const fs::path& file) {
    auto bytes = platform::files::readFile(file);
    if (!bytes) return std::nullopt;
    // Stands when no mark matches, and decides the decoding only for text that has a '<' and fails
    // the XML test.
    std::string guess = "gb2312";
    if (bytes->size() >= 2) {
        auto b0 = static_cast<unsigned char>((*bytes)[0]), b1 = static_cast<unsigned char>((*bytes)[1]);
        if (b0 == 0xFF && b1 == 0xFE) guess = "utf-16le";
        if (b0 == 0xFE && b1 == 0xFF) guess = "utf-16be";
        if (b0 == 0xEF && b1 == 0xBB) guess = "utf-8";
    }
    platform::runtime::trace("读取类型 " + guess);
    if (bytes->find('<') == std::string::npos) {
        // Decoded by its own mark; without one it is UTF-8.
        return decode(*bytes, guess == "gb2312" ? "utf-8" : guess);
    }
    if (parsesAsUtf8Xml(*bytes)) return asUtf8(*bytes);
    return decode(*bytes, guess);
}

bool RTools::saveString(const fs::path& file, const std::string& text) {
    return platform::files::writeFile(file, text);
}

bool RTools::saveByteArray(const fs::path& file, const std::string& bytes) {
    return platform::files::writeFile(file, bytes);
}

std::optional<std::string> RTools::readByteArray(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return std::nullopt;
    return platform::files::readFile(file);
}

Value RTools::type(const std::string& text) {
    if (text == "true") return Value(true);
    if (text == "false") return Value(false);
    if (text == "null") return Value(std::string("无"));
    double n = platform::runtime::stringToNumber(text);
    if (n == n && !text.empty()) {
        int32_t i = platform::runtime::doubleToInt32(n);
        // Only a text that the integer prints back exactly becomes a number: "42" does, while
        // "007", "1.5" and "3000000000" stay text.
        if (std::to_string(i) == text) return Value(i);
    }
    return Value(text);
}

std::string RTools::optimizeName(const std::string& text) {
    std::string out = text;
    std::replace(out.begin(), out.end(), ' ', '_');
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    // "My Map" gives "my_map".
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

void RTools::setObject(const std::string& key, const Value& value) {
    auto store = builderStore();
    store.data()[key] = platform::runtime::toJson(value);
    store.flush();
}

Value RTools::getObject(const std::string& key) {
    auto store = builderStore();
    auto it = store.data().find(key);
    // A key that is not in the store gives a default Value, with nothing parsed.
    return it == store.data().end() ? Value() : platform::runtime::fromJson(*it);
}

void RTools::readImage(const fs::path& file,
                       const std::function<void(std::shared_ptr<platform::display::Texture>)>& callback) {
    std::string error;
    auto picture = fs::is_regular_file(file) ? platform::display::Texture::fromFile(file, &error) : nullptr;
    if (!picture) platform::runtime::trace("无法加载 " + file.string() + " 加载失败");
    // The callback runs before readImage returns, on failure too, then with a null picture.
    if (callback) callback(picture);
}

void RTools::createSelectSprite(platform::display::Canvas& sprite, const platform::display::Rectangle& rect) {
    double w = rect.width, h = rect.height;
    auto line = [&](double x, double y, double lw, double lh) {
        sprite.drawPolygon({{x, y}, {x + lw, y}, {x + lw, y + lh}, {x, y + lh}});
    };
    sprite.clear();
    sprite.beginFill(0x000000, 0.5);
    // The strips share no pixel, so none is covered twice at half opacity: for a 100 by 50
    // rectangle the top takes row 0 and the left column starts at row 1.
    line(0, 0, w, 1);
    line(0, 1, 1, h - 1);
    line(w, 1, 1, h - 1);
    line(1, h, w - 2, 1);
    sprite.endFill();
    // trunc drops the fraction toward zero: 12.7 becomes 12 and -3.7 becomes -3.
    sprite.setX(std::trunc(rect.x));
    sprite.setY(std::trunc(rect.y));
}

}  // namespace game::utils
