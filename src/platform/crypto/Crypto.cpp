/*
 * Wraps OpenSSL's EVP functions to give an MD5 digest as hex text and to turn bytes into Base64
 * and back.
 */
#include "platform/crypto/Crypto.hpp"

#include <openssl/evp.h>

#include <memory>

namespace platform::crypto {

std::string md5Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr);
    EVP_DigestUpdate(ctx.get(), data.data(), data.size());
    EVP_DigestFinal_ex(ctx.get(), digest, &len);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string base64Encode(std::string_view data) {
    // Four characters for each started group of three bytes: 4 bytes need 8. EVP_EncodeBlock also
    // writes a closing zero, which lands on the string's own terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::string clean;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') clean += c;
    while (clean.size() % 4 != 0) clean += '=';
    size_t pad = 0;
    for (size_t i = clean.size(); i > 0 && clean[i - 1] == '='; --i) ++pad;
    // A single character left over, as in "A", was filled up to "A===" above; it holds too few
    // bits for a byte and is refused.
    if (pad > 2) return std::nullopt;
    // Only the trailing "=" are left out of this check, so one in the middle is refused.
    for (size_t i = 0; i + pad < clean.size(); ++i) {
        char c = clean[i];
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                  c == '/';
        if (!ok) return std::nullopt;
    }
    std::string out(clean.size() / 4 * 3, '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" returns 3, and taking off 2 leaves "A".
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace platform::crypto
