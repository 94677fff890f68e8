// What a downloaded package may hold and how it joins the resources: the
// catalogue's checks, unpacking with its refusals, and a mounted root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package_tar.h"
#include "runtime/log/log.h"
#include "runtime/packages/package_archive.h"
#include "runtime/packages/package_catalogue.h"
#include "runtime/packages/sha256.h"
#include "runtime/resources/resources.h"
#include "temp_folder.h"

namespace {

// A well-formed digest for the catalogue entries below. No package bytes are compared with it
// here, so the hashed text is arbitrary.
const std::string kDigest = rt::sha256Hex("package");

TEST(Sha256, IsTheStandardDigest)
{
    // The empty string and "abc" are well-known SHA-256 test vectors, so the function is checked
    // against values it did not compute itself.
    EXPECT_EQ(rt::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(rt::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(rt::isSha256Hex(kDigest));
    // This is the digest of "abc" from above in capitals. Its length and digits are right, so the
    // letter case alone makes it fail.
    EXPECT_FALSE(rt::isSha256Hex("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
}

// Pastes the entries in as they are, with no escaping or checks, so a test can pass broken or
// repeated ones. The caller writes the commas between entries.
std::string catalogueWith(const std::string& packages) { return R"({"format": 1, "packages": [)" + packages + "]}"; }

// Size 10 lies within the limit of 100 that the tests pass to the parser, and the digest is well
// formed, so an entry fails only through its name or `extra`. `extra` replaces the whole default
// member, which is why callers spell out "dependencies" themselves.
std::string entry(const std::string& name, const std::string& extra = R"("dependencies": [])")
{
    return R"({"name": ")" + name + R"(", "size": 10, "sha256": ")" + kDigest + R"(", )" + extra + "}";
}

TEST(PackageCatalogue, ReadsEachPackageAndOrdersWhatItNeeds)
{
    // "crosselling" is listed before the "common" it needs, so the order checked below cannot
    // simply be the order of the list. The 100 is the largest size a package may state.
    rt::Result<rt::PackageCatalogue> read = rt::parsePackageCatalogue(
        catalogueWith(entry("crosselling", R"("dependencies": ["common"])") + "," + entry("common")), "Android", 100);
    ASSERT_TRUE(read) << read.problem().message;
    ASSERT_NE(read->find("crosselling"), nullptr);
    EXPECT_EQ(read->find("crosselling")->size, 10u);
    EXPECT_EQ(read->find("crosselling")->sha256, kDigest);
    // The result ends with the package asked for, so a caller can work through it from front to
    // back and have each need in place first.
    rt::Result<std::vector<const rt::PackageEntry*>> order = read->withDependencies("crosselling");
    ASSERT_TRUE(order);
    ASSERT_EQ(order->size(), 2u);
    EXPECT_EQ((*order)[0]->name, "common") << "what a package needs comes first";
    EXPECT_EQ((*order)[1]->name, "crosselling");
}

// One catalogue that must be refused: `label` becomes the test's name and `says` is a part of the
// message that tells this refusal from others.
struct BadCatalogue {
    const char* label;
    std::string json;
    const char* says;
};

class PackageCatalogueRefusal : public ::testing::TestWithParam<BadCatalogue> {};

TEST_P(PackageCatalogueRefusal, RefusesTheWholeCatalogueAndSaysWhy)
{
    const BadCatalogue& c = GetParam();
    rt::Result<rt::PackageCatalogue> read = rt::parsePackageCatalogue(c.json, "Android", 100);
    // A fatal check, because problem() is read right after it and only a failed result has one.
    ASSERT_FALSE(read) << c.label;
    EXPECT_NE(read.problem().message.find(c.says), std::string::npos) << read.problem().message;
    // The problem carries the name given to the parser, so the reader learns which catalogue is
    // bad.
    EXPECT_EQ(read.problem().source, "Android");
}

// Needs kDigest, through entry(), to be built already. Strings at namespace scope are initialised
// in the order they are defined within a file, so this has to stay below it.
const std::string kGood = catalogueWith(entry("crosselling"));

// Half of kGood leaves its brackets open, so that case fails as JSON and not as a catalogue
// lacking members. Size 101 is one above the limit of 100. One unusable entry is enough to refuse
// everything, and a needed name has to pass a name check just like a package's own.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageCatalogueRefusal,
    ::testing::Values(
        BadCatalogue{"damaged", "{\"format\": 1, \"packages\": [}", "is not JSON"},
        BadCatalogue{"cut short", kGood.substr(0, kGood.size() / 2), "is not JSON"},
        BadCatalogue{"empty", "", "is not JSON"},
        BadCatalogue{"another format", R"({"format": 2, "packages": []})", "format 1"},
        BadCatalogue{"no list", R"({"format": 1})", "no list of packages"},
        BadCatalogue{"a name that climbs out", catalogueWith(entry("../crosselling")), "no usable name"},
        BadCatalogue{"a name with a slash", catalogueWith(entry("a/b")), "no usable name"},
        BadCatalogue{"no size", catalogueWith(R"({"name": "a", "sha256": ")" + kDigest + R"("})"), "no size"},
        BadCatalogue{"too large", catalogueWith(R"({"name": "a", "size": 101, "sha256": ")" + kDigest + R"("})"),
                     "no size from 1 to 100"},
        BadCatalogue{"a short digest", catalogueWith(R"({"name": "a", "size": 1, "sha256": "abc"})"), "SHA-256"},
        BadCatalogue{"twice", catalogueWith(entry("a") + "," + entry("a")), "twice"},
        BadCatalogue{"a needed name that climbs out", catalogueWith(entry("a", R"("dependencies": ["../b"])")),
                     "without a usable name"}),
    [](const ::testing::TestParamInfo<BadCatalogue>& info) {
        // GoogleTest takes letters, digits and underscores in a parameter's name, so "cut short"
        // becomes "cut_short". Labels must still differ after this, since names in a suite have to
        // be unique.
        std::string name = info.param.label;
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char may hold.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// "a" and "b" need each other and "c" needs a package that is not listed. Parsing accepts all
// three; the needs are followed only in withDependencies, so one bad package does not spoil the
// rest of the catalogue.
TEST(PackageCatalogue, AnUnknownOrCircularNeedIsAProblemOfThatPackage)
{
    rt::Result<rt::PackageCatalogue> read = rt::parsePackageCatalogue(
        catalogueWith(entry("a", R"("dependencies": ["b"])") + "," + entry("b", R"("dependencies": ["a"])") + "," +
                      entry("c", R"("dependencies": ["gone"])")),
        "Android", 100);
    ASSERT_TRUE(read);
    rt::Result<std::vector<const rt::PackageEntry*>> circular = read->withDependencies("a");
    ASSERT_FALSE(circular);
    EXPECT_NE(circular.problem().message.find("needs itself"), std::string::npos);
    rt::Result<std::vector<const rt::PackageEntry*>> unknown = read->withDependencies("c");
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.problem().message.find("no package \"gone\""), std::string::npos);
}

class PackageArchive : public TempFolderTest {};

TEST_F(PackageArchive, UnpacksFilesAndFoldersIntoTheFolder)
{
    // Both forms hold the same entries, and each goes into a folder of its own, so files left by
    // the first round cannot make the second pass.
    for (bool gzip : {false, true}) {
        const std::filesystem::path into = folder / (gzip ? "gzip" : "plain");
        // "./" and the "./" prefix are what tar writes when a folder is packed as ".". They have
        // to lead to the target folder itself and not count as odd names.
        const std::string tar = makeTar({{"./", "", TarEntry::Kind::Folder},
                                         {"Images/", "", TarEntry::Kind::Folder},
                                         {"Images/icon.svg", "<svg/>"},
                                         {"./moreapps.json", "{}"}},
                                        gzip);
        // The limit of 1000 is on the unpacked contents, here 6 + 2 = 8 bytes, and not on the
        // archive: the four 512-byte headers of the plain tar alone are larger.
        rt::Result<void> unpacked = rt::unpackPackage(tar, into, "crosselling", 1000);
        ASSERT_TRUE(unpacked) << unpacked.problem().message;
        EXPECT_EQ(readFile(into / "Images/icon.svg"), "<svg/>");
        EXPECT_EQ(readFile(into / "moreapps.json"), "{}");
    }
}

struct BadArchive {
    const char* label;
    std::vector<TarEntry> entries;
    const char* says;
};

// TempFolderTest already brings in ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class PackageArchiveRefusal : public TempFolderTest, public ::testing::WithParamInterface<BadArchive> {};

TEST_P(PackageArchiveRefusal, RefusesTheWholePackageAndLeavesNothing)
{
    const BadArchive& c = GetParam();
    // A good entry goes first, so the unpacker has met something worth keeping before it reaches
    // the bad one. It is also the target of the hard link case.
    std::vector<TarEntry> entries = {{"Images/icon.svg", "<svg/>"}};
    entries.insert(entries.end(), c.entries.begin(), c.entries.end());
    const std::filesystem::path into = folder / "unpacked";
    rt::Result<void> unpacked = rt::unpackPackage(makeTar(entries), into, "crosselling", 1000);
    ASSERT_FALSE(unpacked) << c.label;
    EXPECT_NE(unpacked.problem().message.find(c.says), std::string::npos) << unpacked.problem().message;
    EXPECT_FALSE(std::filesystem::exists(into)) << "not even the good entries before the bad one";
    // Both "../evil" and "Images/../../evil" would land here when followed from the "unpacked"
    // folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "evil")) << "nothing outside the folder either";
}

// A hard link is refused even though its target lies inside the package. The backslash is an
// ordinary character in a POSIX name but a separator on Windows, so it gets a refusal of its own.
// The 2000 bytes are twice the limit given in the test.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageArchiveRefusal,
    ::testing::Values(
        BadArchive{"parent", {{"../evil", "x"}}, "climbs out"},
        BadArchive{"parent inside", {{"Images/../../evil", "x"}}, "climbs out"},
        BadArchive{"absolute", {{"/tmp/evil", "x"}}, "absolute"},
        BadArchive{"backslash", {{"..\\evil", "x"}}, "backslash"},
        BadArchive{"symbolic link", {{"Images/link", "/etc/passwd", TarEntry::Kind::SymbolicLink}}, "is a link"},
        BadArchive{"hard link", {{"Images/hard", "Images/icon.svg", TarEntry::Kind::HardLink}}, "is a link"},
        BadArchive{"too large", {{"big.txt", std::string(2000, 'x')}}, "more than 1000 bytes"}),
    [](const ::testing::TestParamInfo<BadArchive>& info) {
        std::string name = info.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(PackageArchive, ADamagedArchiveIsRefused)
{
    // The file's header takes 512 bytes, so the cut at 1200 falls inside the 3000 bytes of
    // contents: the archive starts well and then breaks off.
    const std::string tar = makeTar({{"Images/icon.svg", std::string(3000, 'x')}});
    for (const std::string& bytes : {tar.substr(0, 1200), std::string("not an archive at all")}) {
        const std::filesystem::path into = folder / "unpacked";
        // The limit is far above 3000 bytes, so size cannot be the reason for the refusal.
        rt::Result<void> unpacked = rt::unpackPackage(bytes, into, "crosselling", 100000);
        EXPECT_FALSE(unpacked);
        EXPECT_FALSE(std::filesystem::exists(into));
    }
}

class MountedPackage : public TempFolderTest {};

TEST_F(MountedPackage, AddsResourcesButNeverReplacesTheAppsOwn)
{
    // "hello" exists in both roots and "moreapps" only in the package, which separates replacing
    // from adding.
    std::filesystem::create_directories(folder / "app/Texts");
    std::filesystem::create_directories(folder / "package/Texts");
    writeFile(folder / "app/Texts/hello.txt", "the app's");
    writeFile(folder / "package/Texts/hello.txt", "the package's");
    writeFile(folder / "package/Texts/moreapps.json", "{}");
    writeFile(folder / "outside.txt", "outside");
    rt::LogCapture log;
    rt::Resources resources((folder / "app").string());
    // Nothing is found before mounting, so the later hit must come from the package.
    EXPECT_FALSE(resources.text("Texts/moreapps", rt::IfMissing::Quiet));
    resources.mount(folder / "package");
    // Mounting the same folder again changes nothing: the single unmount below is enough to take
    // it away.
    resources.mount(folder / "package");
    EXPECT_TRUE(resources.isMounted(folder / "package"));
    // Resource names carry no extension: "moreapps" finds a .json file and "hello" a .txt file.
    EXPECT_EQ(resources.text("Texts/moreapps"), "{}");
    EXPECT_EQ(resources.text("Texts/hello"), "the app's");
    // outside.txt does exist one level above both roots, so it is the path that is turned down,
    // and the log line confirms it.
    EXPECT_FALSE(resources.text("../outside"));
    EXPECT_TRUE(log.contains("refused"));
    resources.unmount(folder / "package");
    EXPECT_FALSE(resources.text("Texts/moreapps", rt::IfMissing::Quiet));
}

}  // namespace
