/*
 * Fetches one address into a string with libcurl, blocking the calling thread until the transfer
 * ends. httpsGet makes a new handle for each call and gives curl two callbacks that share one
 * Transfer on its stack: one gathers the body and keeps to the size limit, the other polls the
 * caller's stop flag. Their verdicts come back through curl's result code and the tooLarge flag,
 * which httpsGet turns into a Problem in words.
 */
#include "runtime/packages/https_get.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <string_view>

namespace rt {

namespace {

struct CurlCloser {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct Transfer {
    std::string body;
    std::uint64_t largest = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
};

// Curl takes a return value other than the number of bytes offered as a failed write and ends the
// transfer. With a limit of 10 and 8 bytes kept, 2 more still fit, but 3 more would make 11 and
// none of them is kept.
size_t keepBytes(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.largest) {
        transfer.tooLarge = true;
        return 0;  // stops the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A result other than 0 makes curl give up with CURLE_ABORTED_BY_CALLBACK. Curl also calls this
// while no data arrives, so a stalled transfer can be stopped too.
int keepGoing(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto& transfer = *static_cast<const Transfer*>(user);
    return transfer.stop && transfer.stop->load() ? 1 : 0;
}

bool isHttps(const std::string& url)
{
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    return true;
}

}  // namespace

Result<std::string> httpsGet(const HttpsRequest& request)
{
    if (!isHttps(request.url)) return Problem{"only https is used, and " + request.url + " is not https"};
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, CurlCloser> curl(curl_easy_init());
    if (!curl) return Problem{"no transfer could be started"};
    Transfer transfer{.largest = request.largest, .stop = request.stop};
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.trustedCaFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, request.trustedCaFile.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // off the main thread, no signals for time-outs
    // Without this, the page sent with a 404 would count as a successful body.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, request.connectSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, request.totalSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, request.stalledSeconds);
    // Ends the transfer early when the server announces too large a size; keepBytes covers answers
    // whose length is not announced.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.largest));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, keepBytes);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, keepGoing);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // Curl skips the progress callback by default, so without this line keepGoing would not run
    // and the stop flag would have no effect.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = curl_easy_perform(c);
    // Checked before the other codes, because a transfer ended by keepBytes comes back as a
    // general write error that would hide the reason.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return Problem{"the answer is larger than " + std::to_string(request.largest) + " bytes"};
    if (code == CURLE_ABORTED_BY_CALLBACK) return Problem{"stopped"};
    if (code != CURLE_OK) return Problem{std::string(error[0] ? error : curl_easy_strerror(code))};
    return std::move(transfer.body);
}

}  // namespace rt
