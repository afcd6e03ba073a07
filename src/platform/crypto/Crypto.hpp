#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform::crypto {

std::string md5Hex(std::string_view data);        // lower-case hex
std::string base64Encode(std::string_view data);  // standard alphabet, padded with "="
// Standard Base64, padding optional, blanks ignored; nothing when the text is not Base64.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace platform::crypto
