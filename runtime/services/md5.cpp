/*
 * Hashes a text to lowercase hexadecimal, with the project's own MD5 under Emscripten and
 * OpenSSL's one-call digest elsewhere.
 */
#include "runtime/services/md5.h"

#ifdef __EMSCRIPTEN__
#include "runtime/services/detail/md5_digest.h"
#else
#include <openssl/err.h>
#include <openssl/evp.h>

#include "runtime/log/log.h"
#endif

namespace rt {

#ifdef __EMSCRIPTEN__
// The browser has no crypto library that the build could link.
std::string md5Hex(std::string_view text) { return detail::md5DigestHex(text); }
#else
std::string md5Hex(std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        char reason[256];
        ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
        log::error(std::string("MD5 digest failed: ") + reason);
        // Empty can't be mistaken for a digest: even an empty text hashes to 32 digits.
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(std::size_t(length) * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, and always two digits a byte, so 0x0a gives "0a" and keeps its leading
        // zero.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}
#endif

}  // namespace rt
