// The MD5 digest (RFC 1321) of a text, for checksums and keys that other
// systems compute the same way. Not for anything that must resist an attacker.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// 32 lowercase hexadecimal digits of the digest of the bytes of `text` (UTF-8
// for the app's strings); the empty string, with an error logged, if the
// system's crypto library refuses MD5.
std::string md5Hex(std::string_view text);

}  // namespace rt
