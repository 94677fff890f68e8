// Downloadable asset packages: resources that are not installed with the app
// but fetched from a server at start, so that what they hold can change
// without a new version of the app.
//
// Everything lives below a base location (an https address): the catalogue
// (package_catalogue.h) at base + "/" + its name, downloaded afresh every
// time, and each package at base + "/" + the package's name, taken from the
// download cache in the data folder while the catalogue's hash for it is
// unchanged (package_download.h). A package is a tar archive of resources; once
// obtained it is unpacked and mounted as a read-only root of the app's
// resources, so its templates, pictures and texts load by their paths as the
// app's own do.
//
// The downloads run on a thread of their own, one after the other, and never
// hold up a frame: each call answers a request at once, and the caller waits
// for it (co_await rt::until([r = request.get()] { return r->done(); })). done() also finishes
// on the main thread what must happen there: the log lines, the mounting, and
// reading the asset.
//
//   packages.setBaseLocation("https://example.org/packages");
//   auto catalogue = packages.loadCatalogue("Android");
//   auto button = packages.loadAsset("crosselling", "MoreAppsButton", rt::AssetKind::Template);
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/log/result.h"
#include "runtime/packages/package_catalogue.h"
#include "runtime/platform/compat.h"  // <thread>

namespace rt {

class Object;
class Resources;

enum class AssetKind { Template, Text };

class PackageRequest {
public:
    // On the main thread: whether the request has finished; the first time it
    // has, the log lines are written, the packages mounted and the asset read.
    bool done();
    // After done(): the package (or the catalogue) is there. An asset may still
    // be missing from it: asset() or text() then answer none.
    bool succeeded() const { return succeeded_; }
    const Object* asset() const { return asset_; }
    const std::optional<std::string>& text() const { return text_; }

private:
    friend class AssetPackages;
    struct Outcome {
        std::mutex mutex;
        bool finished = false;
        std::vector<std::string> notes;              // for the log, informational
        std::optional<Problem> problem;              // for the log, a warning
        std::vector<std::filesystem::path> folders;  // to mount, those needed first
    };

    Resources* resources_ = nullptr;
    std::string assetPath_;
    std::optional<AssetKind> kind_;  // none: the catalogue
    std::shared_ptr<Outcome> outcome_ = std::make_shared<Outcome>();
    bool completed_ = false;
    bool succeeded_ = false;
    const Object* asset_ = nullptr;
    std::optional<std::string> text_;
};

struct AssetPackageLimits {
    std::uint64_t largest = 16u << 20;  // bytes, of one download and of one package unpacked
    long totalSeconds = 120;            // for one download
};

class AssetPackages {
public:
    AssetPackages(Resources& resources, std::filesystem::path dataFolder, AssetPackageLimits limits = {});
    ~AssetPackages();
    AssetPackages(const AssetPackages&) = delete;
    AssetPackages& operator=(const AssetPackages&) = delete;

    // An https address without a trailing "/". Anything else (plain http
    // included) is refused with a warning, and then nothing is fetched.
    void setBaseLocation(std::string base);
    const std::string& baseLocation() const { return base_; }
    // A certificate authority trusted besides the system's (PEM file).
    void setTrustedCaFile(std::string file) { trustedCaFile_ = std::move(file); }
    void setUserAgent(std::string userAgent) { userAgent_ = std::move(userAgent); }
    // While offline nothing is fetched and every request fails at once.
    void setOffline(bool offline) { offline_ = offline; }

    // The catalogue, fetched afresh. Later asset requests use it.
    std::shared_ptr<PackageRequest> loadCatalogue(std::string_view name);
    // `asset` (a resource path inside the package) of `package`, once the
    // package and those it needs are there.
    std::shared_ptr<PackageRequest> loadAsset(std::string_view package, std::string_view asset, AssetKind kind);

    std::filesystem::path cacheFolder() const { return dataFolder_ / "packages" / "cache"; }

private:
    using Job = std::function<void()>;

    std::shared_ptr<PackageRequest> request(std::optional<AssetKind> kind, std::string asset);
    void post(Job job);
    void work(const std::stop_token& stop);
    static void finish(PackageRequest::Outcome& outcome, std::optional<Problem> problem);

    // What a job needs of the settings, copied when it is posted.
    struct JobSettings {
        std::string base;
        std::string trustedCaFile;
        std::string userAgent;
    };
    JobSettings jobSettings() const { return {base_, trustedCaFile_, userAgent_}; }

    // Worker thread only.
    void fetchCatalogue(const JobSettings& settings, const std::string& name, PackageRequest::Outcome& outcome);
    void obtain(const JobSettings& settings, const std::string& package, PackageRequest::Outcome& outcome);

    Resources& resources_;
    std::filesystem::path dataFolder_;
    AssetPackageLimits limits_;
    std::string base_;
    std::string trustedCaFile_;
    std::string userAgent_ = "Orbilo";
    bool offline_ = false;

    // Worker thread only.
    std::optional<PackageCatalogue> catalogue_;
    std::optional<std::string> catalogueProblem_;
    std::vector<std::string> obtained_;  // packages unpacked in this session

    std::mutex jobsMutex_;
    std::condition_variable jobsChanged_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::jthread worker_;  // last: it stops before what it uses goes
};

}  // namespace rt
