/*
 * Computes the digest with one OpenSSL EVP call and spells it out as hexadecimal text.
 */
#include "runtime/packages/sha256.h"

#include <openssl/evp.h>

#include <array>

namespace rt {

std::string sha256Hex(std::string_view bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(std::size_t{2} * length);
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, so the byte 0x2f becomes "2f".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

}  // namespace rt
