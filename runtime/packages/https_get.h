// One HTTPS GET into memory, for the package downloads: the peer's certificate
// and host name are verified, plain http and redirects are refused, and the
// time and the size are limited. Nothing about the child or the device goes
// with it: no cookies, no identifiers, only the app's name and version as the
// user agent. Blocking: run it off the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "runtime/log/result.h"

namespace rt {

struct HttpsRequest {
    std::string url;
    std::string userAgent;
    std::string trustedCaFile;                // trusted besides the system's authorities; empty: none
    long connectSeconds = 10;                 // to reach the server
    long stalledSeconds = 15;                 // with no byte arriving
    long totalSeconds = 120;                  // for the whole transfer
    std::uint64_t largest = 0;                // bytes; more stops the transfer
    const std::atomic<bool>* stop = nullptr;  // set: the transfer stops as soon as it can
};

// The body of a 2xx answer, or what went wrong in plain words.
Result<std::string> httpsGet(const HttpsRequest& request);

}  // namespace rt
