#include "runtime/packages/sha256.h"

#include <algorithm>

// The form of a digest, apart from computing one (sha256.cpp, which needs
// OpenSSL): the browser build reads catalogues but computes no digest.
namespace rt {

bool isSha256Hex(std::string_view text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace rt
