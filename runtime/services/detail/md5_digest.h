// MD5 (RFC 1321) in plain C++, for the web build, which has no crypto library:
// rt::md5Hex uses it there and OpenSSL everywhere else, and the two must agree.
#pragma once

#include <string>
#include <string_view>

namespace rt::detail {

// 32 lowercase hexadecimal digits of the digest of the bytes of `text`.
std::string md5DigestHex(std::string_view text);

}  // namespace rt::detail
