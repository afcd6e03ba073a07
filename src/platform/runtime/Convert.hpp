#pragma once
// The conversion rules used everywhere: numbers cut toward zero and wrap at 32 bits,
// texts read as numbers, numbers written in their shortest exact form.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.hpp"

namespace platform::runtime {

double stringToNumber(std::string_view s);  // NaN when the text is no number; blank text is 0
std::string numberToString(double n);       // shortest form that reads back exactly
int32_t doubleToInt32(double n);            // cut toward zero, wrap at 32 bits, NaN and infinities are 0
uint32_t doubleToUint32(double n);

double toNumber(const Value& v);
int32_t toInt32(const Value& v);
uint32_t toUint32(const Value& v);
std::string toString(const Value& v);
bool toBoolean(const Value& v);
// Integer form for counts and indices that must not wrap (NaN is 0, clamped to int64).
int64_t toInteger(const Value& v);

// The pieces between the separators, empty pieces included ("" gives one empty piece).
std::vector<std::string> splitText(std::string_view text, char sep);

// Texts count code points: every text of the game lies in the Basic Multilingual Plane.
size_t utf8Length(std::string_view s);
std::string utf8Substr(std::string_view s, size_t start, size_t count = std::string::npos);
std::u32string utf8Decode(std::string_view s);
std::string utf8Encode(std::u32string_view s);
std::string utf8Encode(char32_t c);

}  // namespace platform::runtime
