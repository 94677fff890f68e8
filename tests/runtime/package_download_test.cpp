// Downloadable packages against a real HTTPS server (nginx, tls_test_server.h):
// the catalogue and a package fetched, checked, cached and mounted; the cache
// used on the next start; and every refusal, each with its log line, no asset
// and a cache that keeps what it had.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "package_tar.h"
#include "runtime/log/log.h"
#include "runtime/packages/asset_packages.h"
#include "runtime/packages/sha256.h"
#include "runtime/resources/resources.h"
#include "temp_folder.h"
#include "tls_test_server.h"

namespace {

// Shared by the address, the folder on the server and the search in the access log, so the three
// cannot drift apart.
constexpr const char* kBasePath = "/Packages/v1/android";

const std::string kButton = R"(<?xml version="1.0" encoding="utf-8"?>
<template><object name="MoreAppsButton"/></template>
)";

// Callers keep the result in a variable and reuse it, because the catalogue's digest and the
// comparison with the cache need the very same bytes.
std::string goodPackage()
{
    return makeTar({{"MoreAppsButton.xml", kButton}, {"moreapps.json", R"({"app1": {"id": "x"}})"}}, true);
}

// Size and digest are taken from the bytes given, so the entry fits exactly that package. Serving
// anything else under its name is how a test makes a bad download.
std::string catalogueFor(const std::string& package, const std::string& name = "crosselling")
{
    return R"({"format": 1, "packages": [{"name": ")" + name + R"(", "size": )" + std::to_string(package.size()) +
           R"(, "sha256": ")" + rt::sha256Hex(package) + R"(", "dependencies": []}]})";
}

// Everything lives under the test's temporary folder: "server" for the web server, "app" for the
// app's own resources and "data" for what the service stores. The services themselves are locals
// of the tests, so they are gone before the log and the resources they use.
class PackageDownload : public TempFolderTest {
protected:
    void SetUp() override
    {
        // Overriding hides the base's SetUp, so it is called here, before `folder` is used.
        TempFolderTest::SetUp();
        std::filesystem::create_directories(folder / "app");
        startServer();
    }

    // Also used in the middle of a test to change the rate. The server may then have another port,
    // so addresses from base() have to be taken again, and a failed ASSERT leaves only this
    // function, not the calling test.
    void startServer(long rateLimit = 0)
    {
        // The old server has to go before a new one is built on the same folder.
        server.reset();
        server = std::make_unique<TlsTestServer>(folder / "server", rateLimit);
        ASSERT_EQ(server->problem(), "");
        std::filesystem::create_directories(served());
    }

    // The leading slash is cut off because joining a path with an absolute one drops the left
    // side, which would point outside the server's folder.
    std::filesystem::path served() const { return server->www() / std::string(kBasePath).substr(1); }
    // Reads the port at each call, so the address fits the server running now. `host` lets a test
    // reach the same server under another name.
    std::string base(const std::string& host = "localhost") const
    {
        return "https://" + host + ":" + std::to_string(server->port()) + kBasePath;
    }
    void serve(const std::string& name, const std::string& bytes) const { writeFile(served() / name, bytes); }

    // A start of the app: a fresh service on the same data folder.
    std::unique_ptr<rt::AssetPackages> start(rt::AssetPackageLimits limits = {})
    {
        auto packages = std::make_unique<rt::AssetPackages>(resources, folder / "data", limits);
        packages->setBaseLocation(base());
        // The server's certificate comes from its own test authority, so without this file an
        // HTTPS connection to it is not trusted.
        packages->setTrustedCaFile(server->caFile());
        packages->setUserAgent("Orbilo/test");
        return packages;
    }

    // Polls until the request is done. After 30 seconds it gives up and returns false, so a
    // hanging transfer fails the test and does not block the run.
    static bool wait(const std::shared_ptr<rt::PackageRequest>& request)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!request->done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Catalogue and button, as the home asks for them at start.
    std::shared_ptr<rt::PackageRequest> fetchButton(rt::AssetPackages& packages)
    {
        // The catalogue comes first, since it tells the service the size and digest of the package
        // that holds the button.
        EXPECT_TRUE(wait(packages.loadCatalogue("Android")));
        auto button = packages.loadAsset("crosselling", "MoreAppsButton", rt::AssetKind::Template);
        EXPECT_TRUE(wait(button));
        return button;
    }

    // The cached copy of "crosselling", if there is exactly one.
    std::string cached() const
    {
        // With any other number of copies the result is a text such as "0 copies", which matches
        // no package and shows the count in the failure message.
        std::vector<std::filesystem::path> copies;
        // With an error code a missing cache folder gives an empty range where the other overload
        // would throw.
        std::error_code ec;
        for (const auto& item : std::filesystem::directory_iterator(folder / "data/packages/cache", ec))
            if (item.path().filename().string().starts_with("crosselling-")) copies.push_back(item.path());
        return copies.size() == 1 ? readFile(copies.front()) : std::to_string(copies.size()) + " copies";
    }
    int fetches(const std::string& name) const
    {
        const std::string log = server->accessLog();
        int count = 0;
        // The trailing space ends the name in the request line, so a longer name that begins the
        // same way is not counted.
        const std::string request = std::string("GET ") + kBasePath + "/" + name + " ";
        // Each search starts one character after the last hit; otherwise it would find the same
        // line forever.
        for (std::size_t at = log.find(request); at != std::string::npos; at = log.find(request, at + 1)) ++count;
        return count;
    }

    // Declared first, so it is built before the resources and the server and destroyed after them.
    rt::LogCapture log;
    // Built with the fixture, before SetUp runs, so it gets a path whose folder is made only
    // later.
    rt::Resources resources{(folder / "app").string()};
    std::unique_ptr<TlsTestServer> server;
};

TEST_F(PackageDownload, FetchesChecksCachesAndMountsThePackage)
{
    const std::string package = goodPackage();
    serve("Android", catalogueFor(package));
    serve("crosselling", package);
    {
        // The block ends the first service, so the second start below finds only what was written
        // to the data folder.
        auto packages = start();
        auto button = fetchButton(*packages);
        ASSERT_TRUE(button->succeeded());
        ASSERT_NE(button->asset(), nullptr);
        auto list = packages->loadAsset("crosselling", "moreapps", rt::AssetKind::Text);
        ASSERT_TRUE(wait(list));
        EXPECT_EQ(list->text(), R"({"app1": {"id": "x"}})");
    }
    // The cache holds the package as it was downloaded, still compressed, and not its unpacked
    // files.
    EXPECT_EQ(cached(), package);
    EXPECT_EQ(fetches("Android"), 1);
    EXPECT_EQ(fetches("crosselling"), 1) << "the second asset of a package comes from the same download";
    EXPECT_NE(server->accessLog().find("\"Orbilo/test\""), std::string::npos) << "the app's name as the user agent";
    EXPECT_TRUE(log.contains("lists 1 packages"));

    // The next start: the catalogue afresh, the package from the cache.
    auto again = start();
    // The counts run over both starts: the catalogue goes from 1 to 2, while the package stays at
    // 1.
    auto button = fetchButton(*again);
    EXPECT_NE(button->asset(), nullptr);
    EXPECT_EQ(fetches("Android"), 2);
    EXPECT_EQ(fetches("crosselling"), 1);
    EXPECT_TRUE(log.contains("\"crosselling\" comes from the download cache"));
}

TEST_F(PackageDownload, ACachedCopyThatIsNotTheCataloguesIsThrownAwayAndFetchedAgain)
{
    const std::string package = goodPackage();
    serve("Android", catalogueFor(package));
    serve("crosselling", package);
    std::filesystem::create_directories(folder / "data/packages/cache");
    // The file name carries the right digest but the contents do not match it, so trusting the
    // name would give a broken package. The service has to hash the bytes.
    writeFile(folder / "data/packages/cache" / ("crosselling-" + rt::sha256Hex(package)), "damaged on the disk");
    auto packages = start();
    EXPECT_NE(fetchButton(*packages)->asset(), nullptr);
    EXPECT_TRUE(log.contains("the cached \"crosselling\" is damaged and is thrown away"));
    EXPECT_EQ(fetches("crosselling"), 1);
    // The new copy takes the damaged one's place: cached() returns bytes only if a single copy is
    // left.
    EXPECT_EQ(cached(), package);
}

// The label also picks the branch in the test's body, so a new case needs both a row in the list
// and a branch there.
struct Refusal {
    const char* label;
    const char* says;  // in the warning
};

class PackageDownloadRefusal : public PackageDownload, public ::testing::WithParamInterface<Refusal> {};

// Each case: a good package is cached by a first start, then the server or
// the catalogue goes wrong for the second; the second start gets no button,
// says why, and the cache still holds the good copy.
TEST_P(PackageDownloadRefusal, GivesNoAssetSaysWhyAndKeepsTheCache)
{
    // A std::string, so that the comparisons below look at the text and not at pointers.
    const std::string label = GetParam().label;
    const std::string good = goodPackage();
    serve("Android", catalogueFor(good));
    serve("crosselling", good);
    // The temporary service lives to the end of this statement, which covers the whole fetch, and
    // is gone before the second one is made.
    ASSERT_NE(fetchButton(*start())->asset(), nullptr);
    ASSERT_EQ(cached(), good);

    rt::AssetPackageLimits limits;
    auto packages = std::make_unique<rt::AssetPackages>(resources, folder / "data", limits);
    packages->setTrustedCaFile(server->caFile());
    packages->setBaseLocation(base());
    // Drops the lines of the first start, so the warning checked at the end must come from the
    // second.
    log.clear();
    // Its extra file gives it another digest than the good package. A catalogue that lists it does
    // not fit the cached copy, so the service has to download.
    const std::string other = makeTar({{"MoreAppsButton.xml", kButton}, {"extra.txt", "new"}});
    if (label == "server down") {
        server->stop();
    } else if (label == "untrusted certificate") {
        packages->setTrustedCaFile("");
    } else if (label == "wrong host name") {
        // The server and its authority stay the same; only the host in the address changes.
        packages->setBaseLocation(base("127.0.0.1"));
    } else if (label == "plain http") {
        packages->setBaseLocation("http://localhost:" + std::to_string(server->port()) + kBasePath);
    } else if (label == "wrong hash") {
        serve("Android", catalogueFor(other));
        std::string tampered = other;
        // Flipping one bit keeps the length, so the size in the catalogue still fits and only the
        // digest shows the damage.
        tampered[tampered.size() / 2] ^= 1;
        serve("crosselling", tampered);
    } else if (label == "climbing entry" || label == "absolute entry") {
        // The catalogue is made for this very package, so size and digest agree and the refusal
        // has to come from unpacking.
        const std::string evil = makeTar(
            {{"MoreAppsButton.xml", kButton}, {label == "climbing entry" ? "../../evil.txt" : "/tmp/evil.txt", "x"}});
        serve("Android", catalogueFor(evil));
        serve("crosselling", evil);
    } else if (label == "damaged catalogue") {
        serve("Android", "{\"format\": 1, \"packages\": [{\"name\": }");
    } else if (label == "truncated catalogue") {
        const std::string catalogue = catalogueFor(other);
        // The text ends in `"dependencies": []}]}`, which is 21 characters, so taking 20 away
        // leaves just the opening quote and the JSON breaks off.
        serve("Android", catalogue.substr(0, catalogue.size() - 20));
    } else if (label == "stops halfway") {
        // Packed without gzip, as 300000 equal characters would shrink to almost nothing and
        // arrive at once even from a slow server.
        const std::string big = makeTar({{"MoreAppsButton.xml", kButton}, {"big.bin", std::string(300000, 'x')}});
        serve("Android", catalogueFor(big));
        serve("crosselling", big);
        startServer(50000);  // bytes a second: six seconds for the package
        serve("Android", catalogueFor(big));
        serve("crosselling", big);
        // At 50000 bytes a second the package needs about six seconds, so a limit of one second
        // runs out well before the end. The new service starts without settings, hence the
        // authority and the address again.
        packages =
            std::make_unique<rt::AssetPackages>(resources, folder / "data", rt::AssetPackageLimits{.totalSeconds = 1});
        packages->setTrustedCaFile(server->caFile());
        packages->setBaseLocation(base());
    }
    // The result is ignored: in some cases the catalogue fails, in others it loads and the package
    // fails. The request for the asset has to end either way.
    wait(packages->loadCatalogue("Android"));
    auto button = packages->loadAsset("crosselling", "MoreAppsButton", rt::AssetKind::Template);
    ASSERT_TRUE(wait(button));
    EXPECT_FALSE(button->succeeded());
    EXPECT_EQ(button->asset(), nullptr);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, GetParam().says)) << label;
    EXPECT_EQ(cached(), good) << "the cache keeps the good copy";
    // Two places that "../../evil.txt" could reach, depending on how deep the folder for unpacking
    // lies.
    EXPECT_FALSE(std::filesystem::exists(folder / "evil.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "data/evil.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackageDownloadRefusal,
    ::testing::Values(Refusal{"server down", "connect"}, Refusal{"untrusted certificate", "certificate"},
                      Refusal{"wrong host name", "127.0.0.1"}, Refusal{"plain http", "only an https address"},
                      Refusal{"wrong hash", "does not have the catalogue's SHA-256"},
                      Refusal{"climbing entry", "climbs out"}, Refusal{"absolute entry", "is absolute"},
                      Refusal{"damaged catalogue", "is not JSON"}, Refusal{"truncated catalogue", "is not JSON"},
                      Refusal{"stops halfway", "timed out"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        std::string name = info.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(PackageDownload, OfflineOrWithoutABaseLocationNothingIsFetched)
{
    // The server runs and has the catalogue, so the count of zero at the end shows that nobody
    // asked, not that nothing was there.
    serve("Android", catalogueFor(goodPackage()));
    auto packages = start();
    packages->setOffline(true);
    auto catalogue = packages->loadCatalogue("Android");
    // Checked without wait(): the refusal needs no transfer, so the request is already done when
    // it is returned.
    ASSERT_TRUE(catalogue->done()) << "answered at once";
    EXPECT_FALSE(catalogue->succeeded());
    EXPECT_TRUE(log.contains("working offline"));
    // A service that is given no address. It is asked for an asset straight away, without a
    // catalogue before it.
    rt::AssetPackages unset(resources, folder / "data");
    auto button = unset.loadAsset("crosselling", "MoreAppsButton", rt::AssetKind::Template);
    ASSERT_TRUE(button->done());
    EXPECT_TRUE(log.contains("no base location"));
    EXPECT_EQ(fetches("Android"), 0);
}

}  // namespace
