#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform/detail/float_text.h"

// The web build reads and writes floating-point text through these instead of
// std::from_chars and std::to_chars; they must read the same texts as those do,
// stop at the same place, and write texts that read back as the same value.

namespace {

template <class Number>
void expectReadsAsTheStandardDoes(std::string_view text)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    Number ours = 42, standard = 42;  // kept where the text is refused
    const auto [ourEnd, ourError] = rt::detail::floatFromChars(first, last, ours);
    const auto [standardEnd, standardError] = std::from_chars(first, last, standard);
    EXPECT_EQ(ourError, standardError) << '"' << text << '"';
    EXPECT_EQ(ourEnd - first, standardEnd - first) << '"' << text << '"';
    if (std::isnan(standard))
        EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
    else
        EXPECT_EQ(ours, standard) << '"' << text << '"';
}

TEST(FloatText, ReadsWhatStdFromCharsReads)
{
    const std::vector<std::string_view> texts{"0", "1.5", "-0.25", ".5", "5.", "1e10", "1e-7", "2.5E+3", "1.5kg", "1e",
                                              "1e+", "3.4028235e38", "1e40", "-1e40", "1e-45", "1e-50", "1e-320",
                                              "1e400", "inf", "-infinity", "nan",
                                              // refused by from_chars though strtod takes them
                                              "", "-", " 1", "\t1", "+1", "abc",
                                              // hexadecimal is not general format: "0x1p3" reads as the 0
                                              "0x1p3", "-0X10",
                                              // the text ends where the view does, not at a zero byte
                                              std::string_view("12", 1)};
    for (std::string_view text : texts) {
        expectReadsAsTheStandardDoes<float>(text);
        expectReadsAsTheStandardDoes<double>(text);
    }
}

TEST(FloatText, WritesTheStandardsTextForTheUsualValues)
{
    for (float value : {0.0f, 1.0f, -2.5f, 0.1f, 0.75f, 100.0f, 1e6f, 1e-5f, 0.001f, 123456.7f, 3.4028235e38f}) {
        char ours[64], standard[64];
        const auto ourEnd = rt::detail::floatToChars(ours, ours + sizeof ours, value).ptr;
        const auto standardEnd = std::to_chars(standard, standard + sizeof standard, value).ptr;
        EXPECT_EQ(std::string(ours, ourEnd), std::string(standard, standardEnd)) << value;
    }
}

// The number of digits of the standard's shortest text at most, and the same
// value when read back; fixed against scientific notation may differ.
template <class Number>
void expectShortestRoundTrip(Number value)
{
    char ours[64], standard[64];
    const auto [ourEnd, ourError] = rt::detail::floatToChars(ours, ours + sizeof ours, value);
    ASSERT_EQ(ourError, std::errc()) << value;
    const auto standardEnd = std::to_chars(standard, standard + sizeof standard, value).ptr;
    Number back = 0;
    std::from_chars(ours, ourEnd, back);
    EXPECT_EQ(back, value) << std::string(ours, ourEnd);
    const auto digits = [](const char* first, const char* last) {
        std::string_view text(first, std::size_t(last - first));
        text = text.substr(0, text.find('e'));
        std::size_t count = 0;
        for (char c : text) count += c >= '1' && c <= '9' ? 1 : 0;
        return count;
    };
    EXPECT_LE(digits(ours, ourEnd), digits(standard, standardEnd)) << std::string(ours, ourEnd);
}

TEST(FloatText, WritesTheShortestTextThatReadsBack)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> exponent(-40, 38);
    for (int i = 0; i < 2000; ++i) {
        const double value = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        expectShortestRoundTrip(float(value));
        expectShortestRoundTrip(value);
    }
}

TEST(FloatText, RefusesARoomTooSmall)
{
    char room[3];
    const auto [end, error] = rt::detail::floatToChars(room, room + sizeof room, 0.125f);
    EXPECT_EQ(error, std::errc::value_too_large);
    EXPECT_EQ(end, room + sizeof room);
}

}  // namespace
