// SHA-256 digests, written as 64 lower-case hexadecimal digits: what the
// package catalogue gives for each package, and what a download is checked
// against before it is kept.
#pragma once

#include <string>
#include <string_view>

namespace rt {

std::string sha256Hex(std::string_view bytes);

// Whether `text` is a digest as sha256Hex writes it (sha256_text.cpp, also in
// the browser build).
bool isSha256Hex(std::string_view text);

}  // namespace rt
