// Every input that once made a fuzz target crash, hang or fail a sanitizer
// (tests/fixtures/fuzz/<target>/<file>), fed again to the same target body
// that the fuzzer runs. It passes when the target comes back; the sanitizer
// build (tools/run-sanitized-tests) also sees what ASan and UBSan report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "runtime/log/log.h"

namespace {

struct FuzzFixture {
    std::string target;
    std::filesystem::path file;
};

std::vector<FuzzFixture> fuzzFixtures()
{
    std::vector<FuzzFixture> fixtures;
    const std::filesystem::path root = ORBILO_TEST_FIXTURES "/fuzz";
    for (const FuzzTarget& target : fuzzTargets()) {
        const std::filesystem::path folder = root / target.name;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) fixtures.push_back({std::string(target.name), entry.path()});
    }
    std::ranges::sort(fixtures, {}, [](const FuzzFixture& f) { return f.file; });
    return fixtures;
}

std::string caseName(const ::testing::TestParamInfo<FuzzFixture>& info)
{
    std::string name = info.param.target + "_" + info.param.file.stem().string();
    std::ranges::replace_if(
        name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class FuzzRegression : public ::testing::TestWithParam<FuzzFixture> {};

TEST_P(FuzzRegression, TargetComesBack)
{
    std::ifstream in(GetParam().file, std::ios::binary);
    ASSERT_TRUE(in) << GetParam().file;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const FuzzTarget* target = findFuzzTarget(GetParam().target);
    ASSERT_NE(target, nullptr) << GetParam().target;
    rt::LogCapture quiet;
    target->run(bytes.str());
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzRegression, ::testing::ValuesIn(fuzzFixtures()), caseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegression);

}  // namespace
