/*
 * Converts script values to numbers, integers, text and truth values, and handles UTF-8 text by
 * code point. The integer conversions build on toNumber, which hands strings to stringToNumber and
 * turns arrays into text with toString first. The 32-bit forms then wrap in doubleToUint32, while
 * toInteger clamps. toString relies on numberToString and calls itself for the items of an array.
 * The functions share no state and need no order of calls.
 */
#include "platform/runtime/Convert.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace platform::runtime {

static bool isBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Trims blanks, takes off one sign, then tries Infinity, hexadecimal and decimal in that order.
// The whole remaining text has to match, so "12px" is NaN and not 12.
double stringToNumber(std::string_view s) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    size_t b = 0, e = s.size();
    while (b < e && isBlank(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && isBlank(static_cast<unsigned char>(s[e - 1]))) --e;
    s = s.substr(b, e - b);
    if (s.empty()) return 0;
    bool neg = false;
    std::string_view body = s;
    if (body[0] == '+' || body[0] == '-') {
        neg = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") return neg ? -INFINITY : INFINITY;
    // Asks for at least one character after the prefix: a bare "0x" falls through to the decimal
    // check, where the x makes it NaN.
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        double n = 0;
        for (char c : body.substr(2)) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return nan;
            // Sums in a double, so a long text loses precision instead of overflowing an integer.
            // "0x1F" goes 0, 1, then 1 * 16 + 15 = 31.
            n = n * 16 + d;
        }
        return neg ? -n : n;
    }
    // The sign is already off, so a second one as in "--5" is refused here; from_chars by itself
    // would accept a minus.
    if (body.empty() || body[0] == '+' || body[0] == '-') return nan;
    // from_chars accepts "inf" and "nan", which are no numbers here.
    for (char c : body)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return nan;
    double v = 0;
    auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    // from_chars stops at the first character it cannot use, so leftovers as in "1.2.3" mean NaN.
    // A number out of range is still consumed whole and goes on to the next test.
    if (p != body.data() + body.size()) return nan;
    if (ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero, as the reader of numbers does.
        v = (body.find_first_of("eE") != std::string_view::npos && body[body.find_first_of("eE") + 1] == '-')
                ? 0.0
                : INFINITY;
    } else if (ec != std::errc()) {
        return nan;
    }
    return neg ? -v : v;
}

std::string numberToString(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n < 0 ? "-Infinity" : "Infinity";
    // Also catches -0, which equals 0 and so prints without a sign.
    if (n == 0) return "0";
    std::string out;
    if (n < 0) {
        out = "-";
        n = -n;
    }
    // Shortest digits and exponent, then laid out the way the script language prints numbers.
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back to the same double.
    // 123.45 gives "1.2345e+02", hence digits "12345", exp 2 and nexp 3.
    auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
    std::string sci(buf, r.ptr);
    size_t epos = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < epos; ++i)
        if (sci[i] != '.') digits += sci[i];
    int exp = std::atoi(sci.c_str() + epos + 1);
    int k = static_cast<int>(digits.size());
    int nexp = exp + 1;  // position of the decimal point after the first nexp digits
    // Whole numbers: zeros fill the gap up to the point. 1200 has digits "12" and nexp 4, so two
    // zeros follow. 1e21 has nexp 22 and takes the exponent form instead.
    if (k <= nexp && nexp <= 21) {
        out += digits + std::string(static_cast<size_t>(nexp - k), '0');
    } else if (0 < nexp && nexp <= 21) {
        out += digits.substr(0, static_cast<size_t>(nexp)) + "." + digits.substr(static_cast<size_t>(nexp));
    } else if (-6 < nexp && nexp <= 0) {
        // Small fractions: 0.001 has digits "1" and nexp -2, so two zeros go in after the point.
        // 1e-7 has nexp -6 and takes the exponent form below.
        out += "0." + std::string(static_cast<size_t>(-nexp), '0') + digits;
    } else {
        out += digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += "e";
        out += (nexp - 1 >= 0) ? "+" : "-";
        out += std::to_string(std::abs(nexp - 1));
    }
    return out;
}

// Reads the wrapped 32 bits as signed: 4294967295 becomes -1.
int32_t doubleToInt32(double n) {
    return static_cast<int32_t>(doubleToUint32(n));
}

uint32_t doubleToUint32(double n) {
    // Casting NaN or infinity to an integer is undefined, so both must leave before the
    // arithmetic.
    if (!std::isfinite(n)) return 0;
    double t = std::trunc(n);
    double m = std::fmod(t, 4294967296.0);
    // fmod keeps the sign of its first argument: -1 stays -1 and is lifted to 4294967295, which
    // brings the value into the range the cast needs.
    if (m < 0) m += 4294967296.0;
    return static_cast<uint32_t>(m);
}

double toNumber(const Value& v) {
    switch (v.type()) {
        case Value::Type::Undefined:
            return std::numeric_limits<double>::quiet_NaN();
        case Value::Type::Null:
            return 0;
        case Value::Type::Boolean:
            return v.asBool() ? 1 : 0;
        case Value::Type::Number:
            return v.asNumber();
        case Value::Type::String:
            return stringToNumber(v.asString());
        // Arrays of two or more items have a comma in their text, so [1, 2] gives NaN.
        case Value::Type::Array: {
            // An array reads as the number of its text form: [] is 0, [7] is 7.
            return stringToNumber(toString(v));
        }
        default:
            return std::numeric_limits<double>::quiet_NaN();
    }
}

int32_t toInt32(const Value& v) {
    if (v.isNumber()) return doubleToInt32(v.asNumber());
    double n = toNumber(v);
    return doubleToInt32(n);
}

uint32_t toUint32(const Value& v) {
    return doubleToUint32(toNumber(v));
}

int64_t toInteger(const Value& v) {
    double n = std::trunc(toNumber(v));
    if (std::isnan(n)) return 0;
    // The cast is defined only within int64, which ends near 9.223e18. Cutting a little earlier,
    // at 9.2e18, makes sure that what passes fits; infinities are caught by these two tests as
    // well.
    if (n >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (n <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(n);
}

std::string toString(const Value& v) {
    switch (v.type()) {
        case Value::Type::Undefined:
            return "undefined";
        case Value::Type::Null:
            return "null";
        case Value::Type::Boolean:
            return v.asBool() ? "true" : "false";
        case Value::Type::Number:
            return numberToString(v.asNumber());
        case Value::Type::String:
            return v.asString();
        case Value::Type::Array: {
            std::string out;
            bool first = true;
            for (auto& item : v.arrayRef()) {
                if (!first) out += ",";
                first = false;
                // Undefined and null leave an empty piece but keep their comma: [1, null, 2] gives
                // "1,,2".
                if (!item.isNullish()) out += toString(item);
            }
            return out;
        }
        case Value::Type::Object:
            return "[object Object]";
        case Value::Type::Function:
            return "function Function() {}";
        case Value::Type::Host:
            return "[object " + v.hostPtr()->className() + "]";
    }
    return "";
}

bool toBoolean(const Value& v) {
    switch (v.type()) {
        case Value::Type::Undefined:
        case Value::Type::Null:
            return false;
        case Value::Type::Boolean:
            return v.asBool();
        case Value::Type::Number:
            // NaN needs its own test because it compares unequal to 0.
            return v.asNumber() != 0 && !std::isnan(v.asNumber());
        case Value::Type::String:
            return !v.asString().empty();
        default:
            return true;
    }
}

std::vector<std::string> splitText(std::string_view text, char sep) {
    std::vector<std::string> out;
    for (size_t start = 0;;) {
        size_t at = text.find(sep, start);
        out.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        // The last piece runs to the end of the text, so a trailing separator yields one more
        // empty piece: "a," gives "a" and "".
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

size_t utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::u32string utf8Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        size_t len;
        if (c < 0x80)
            cp = c, len = 1;
        else if ((c >> 5) == 6)
            cp = c & 0x1F, len = 2;
        else if ((c >> 4) == 14)
            cp = c & 0x0F, len = 3;
        else if ((c >> 3) == 30)
            cp = c & 0x07, len = 4;
        else {
            // A byte that cannot start a sequence becomes one U+FFFD and is stepped over alone;
            // decoding resumes at the next byte.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + len > s.size()) {
            out.push_back(0xFFFD);
            break;
        }
        // Each further byte adds six bits. 0xE2 0x82 0xAC starts as 2, then 2 * 64 + 2 = 130, then
        // 130 * 64 + 44 = 8364, which is U+20AC.
        for (size_t j = 1; j < len; ++j) cp = (cp << 6) | (static_cast<unsigned char>(s[i + j]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string utf8Encode(char32_t c) {
    std::string out;
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string utf8Encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) out += utf8Encode(c);
    return out;
}

// Steps over a lead byte together with its continuation bytes, so neither end cuts through a code
// point. A start past the end gives an empty text. For "aéb" with start 1 and count 1, b is 1 and
// i stops at 3: the two bytes of "é".
std::string utf8Substr(std::string_view s, size_t start, size_t count) {
    size_t i = 0, cp = 0;
    while (i < s.size() && cp < start) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        ++cp;
    }
    size_t b = i;
    cp = 0;
    while (i < s.size() && cp < count) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        ++cp;
    }
    return std::string(s.substr(b, i - b));
}

}  // namespace platform::runtime
