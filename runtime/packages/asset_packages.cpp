/*
 * Fetches a catalogue and the packages it lists on one worker thread, then hands the results to
 * whoever polls the request. loadCatalogue and loadAsset queue a job and return at once; the job
 * fills the request's outcome, and done() later logs it, mounts the folders and loads the asset on
 * the caller's thread. Jobs run in the order they were posted, so a catalogue must be requested
 * before the packages that need it. The outcome's mutex guards the handover between the threads,
 * and jobsMutex_ guards the queue.
 */
#include "runtime/packages/asset_packages.h"

#include <algorithm>
#include <cctype>

#include "runtime/log/log.h"
#include "runtime/packages/package_download.h"
#include "runtime/resources/resources.h"

namespace rt {

namespace {

constexpr std::string_view kPrefix = "[packages] ";

bool isHttpsAddress(std::string_view base)
{
    constexpr std::string_view kScheme = "https://";
    // The scheme has 8 characters, so at least 9 are required; that also keeps back() and the loop
    // within the text. A slash at the end is refused because the code that builds addresses adds
    // its own.
    if (base.size() <= kScheme.size() || base.back() == '/') return false;
    // Upper case is accepted too. The cast is needed because tolower is undefined for negative
    // char values.
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(base[i])) != kScheme[i]) return false;
    return true;
}

}  // namespace

// Meant to be polled: it answers false until the worker has finished. The first call after that
// does the logging, mounting and loading, and later calls return true straight away. True means
// finished, not successful.
bool PackageRequest::done()
{
    if (completed_) return true;
    {
        std::scoped_lock lock(outcome_->mutex);
        if (!outcome_->finished) return false;
    }
    // The worker is done with the outcome: it is read without the lock from here on.
    completed_ = true;
    for (const std::string& note : outcome_->notes) log::info(std::string(kPrefix) + note);
    if (outcome_->problem) {
        log::warning(std::string(kPrefix) + outcome_->problem->source + " " + outcome_->problem->message);
        return true;
    }
    succeeded_ = true;
    // The folders must be mounted before the lookup, which may need files from them. A catalogue
    // request has no kind, so neither load below runs for it.
    for (const std::filesystem::path& folder : outcome_->folders) resources_->mount(folder);
    if (kind_ == AssetKind::Template) asset_ = resources_->loadTemplate(assetPath_, IfMissing::Quiet);
    if (kind_ == AssetKind::Text) text_ = resources_->text(assetPath_, IfMissing::Quiet);
    return true;
}

AssetPackages::AssetPackages(Resources& resources, std::filesystem::path dataFolder, AssetPackageLimits limits)
    : resources_(resources), dataFolder_(std::move(dataFolder)), limits_(limits)
{
    // Started in the constructor body, when the members the worker uses have been initialised.
    worker_ = std::jthread([this](const std::stop_token& stop) { work(stop); });
}

AssetPackages::~AssetPackages()
{
    {
        std::scoped_lock lock(jobsMutex_);
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep. Downloads hold a pointer to the same flag. Requests whose jobs are dropped
        // here stay unfinished, so their done() keeps answering false.
        stopping_ = true;
        jobs_.clear();
    }
    jobsChanged_.notify_all();
}

void AssetPackages::setBaseLocation(std::string base)
{
    if (!isHttpsAddress(base)) {
        log::warning(std::string(kPrefix) + "the base location \"" + base +
                     "\" is refused: only an https address, without a \"/\" at the end; nothing will be fetched");
        // An empty base makes later requests finish at once with a problem. A base accepted
        // earlier is lost as well.
        base.clear();
    }
    base_ = std::move(base);
}

std::shared_ptr<PackageRequest> AssetPackages::request(std::optional<AssetKind> kind, std::string asset)
{
    auto request = std::make_shared<PackageRequest>();
    request->resources_ = &resources_;
    request->kind_ = kind;
    request->assetPath_ = std::move(asset);
    return request;
}

void AssetPackages::finish(PackageRequest::Outcome& outcome, std::optional<Problem> problem)
{
    // Once finished is set and the lock released, done() reads the outcome without locking, so a
    // job must not touch it after this call.
    std::scoped_lock lock(outcome.mutex);
    outcome.problem = std::move(problem);
    outcome.finished = true;
}

std::shared_ptr<PackageRequest> AssetPackages::loadCatalogue(std::string_view name)
{
    std::shared_ptr<PackageRequest> catalogue = request(std::nullopt, {});
    if (base_.empty() || offline_) {
        // The request is finished before it is returned, so the first done() logs the problem and
        // no job is queued.
        finish(*catalogue->outcome_,
               Problem{offline_ ? "is not fetched: working offline" : "is not fetched: no base location",
                       "the catalogue"});
        return catalogue;
    }
    // The job owns a copy of the name, since the caller's view may not outlive this call, and
    // takes its settings now, so a base location set later does not affect it.
    post([this, settings = jobSettings(), name = std::string(name), outcome = catalogue->outcome_] {
        fetchCatalogue(settings, name, *outcome);
    });
    return catalogue;
}

std::shared_ptr<PackageRequest> AssetPackages::loadAsset(std::string_view package, std::string_view asset,
                                                         AssetKind kind)
{
    std::shared_ptr<PackageRequest> wanted = request(kind, std::string(asset));
    if (base_.empty() || offline_) {
        finish(*wanted->outcome_,
               Problem{offline_ ? "is not fetched: working offline" : "is not fetched: no base location",
                       "the package \"" + std::string(package) + "\""});
        return wanted;
    }
    post([this, settings = jobSettings(), package = std::string(package), outcome = wanted->outcome_] {
        obtain(settings, package, *outcome);
    });
    return wanted;
}

void AssetPackages::post(Job job)
{
    {
        std::scoped_lock lock(jobsMutex_);
        jobs_.push_back(std::move(job));
    }
    jobsChanged_.notify_one();
}

void AssetPackages::work(const std::stop_token&)
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(jobsMutex_);
            jobsChanged_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run with the mutex released, so post() does not wait for a download.
        job();
    }
}

void AssetPackages::fetchCatalogue(const JobSettings& settings, const std::string& name,
                                   PackageRequest::Outcome& outcome)
{
    const std::string url = settings.base + "/" + name;
    const DownloadSettings download{settings.userAgent, settings.trustedCaFile, limits_.largest, limits_.totalSeconds,
                                    &stopping_};
    // The old catalogue goes first, so after a failed reload obtain() refuses packages and gives
    // the stored problem as its reason. Both members are used without a lock because
    // fetchCatalogue and obtain run on the worker.
    catalogue_.reset();
    Result<std::string> text = downloadCatalogue(download, url);
    if (!text) {
        catalogueProblem_ = "could not be downloaded: " + text.problem().message;
        finish(outcome, Problem{*catalogueProblem_, "the catalogue " + url});
        return;
    }
    Result<PackageCatalogue> parsed = parsePackageCatalogue(*text, url, limits_.largest);
    if (!parsed) {
        catalogueProblem_ = parsed.problem().message;
        finish(outcome, Problem{*catalogueProblem_, "the catalogue " + url});
        return;
    }
    catalogueProblem_.reset();
    catalogue_ = std::move(parsed.value());
    {
        // This lock ends before finish(), which takes the same mutex itself.
        std::scoped_lock lock(outcome.mutex);
        outcome.notes.push_back("the catalogue " + url + " lists " + std::to_string(catalogue_->packages.size()) +
                                " packages");
    }
    finish(outcome, std::nullopt);
}

void AssetPackages::obtain(const JobSettings& settings, const std::string& package, PackageRequest::Outcome& outcome)
{
    const std::string label = "the package \"" + package + "\"";
    if (!catalogue_) {
        finish(outcome,
               Problem{"is not fetched: " + catalogueProblem_.value_or("the catalogue was not loaded"), label});
        return;
    }
    Result<std::vector<const PackageEntry*>> needed = catalogue_->withDependencies(package);
    if (!needed) {
        finish(outcome, Problem{"is not fetched: " + needed.problem().message, label});
        return;
    }
    const DownloadSettings download{settings.userAgent, settings.trustedCaFile, limits_.largest, limits_.totalSeconds,
                                    &stopping_};
    std::vector<std::string> notes;
    std::vector<std::filesystem::path> folders;
    for (const PackageEntry* entry : *needed) {
        const std::filesystem::path folder = dataFolder_ / "packages" / "unpacked" / entry->name;
        // Recorded even for a package obtained earlier, because each request mounts its own list.
        // If B was obtained before and the list is B and A, only A is fetched but both folders are
        // handed over.
        folders.push_back(folder);
        if (std::find(obtained_.begin(), obtained_.end(), entry->name) != obtained_.end()) continue;
        Result<void> got =
            obtainPackage(download, *entry, settings.base + "/" + entry->name, cacheFolder(), folder, notes);
        // The first failure ends the request without handing over any folders. Packages obtained
        // before it stay in obtained_, so another try skips them.
        if (!got) {
            std::scoped_lock lock(outcome.mutex);
            outcome.notes = std::move(notes);
            outcome.problem = Problem{got.problem().message, "the package \"" + entry->name + "\""};
            outcome.finished = true;
            return;
        }
        obtained_.push_back(entry->name);
    }
    // Notes, folders and the finished flag are published under one lock, so done() sees either the
    // whole result or none of it.
    std::scoped_lock lock(outcome.mutex);
    outcome.notes = std::move(notes);
    outcome.folders = std::move(folders);
    outcome.finished = true;
}

}  // namespace rt
