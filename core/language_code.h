// Interface languages. The value is what is stored and compared; the name is
// the text files' name and the stored form.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class LanguageCode : std::int32_t {
    none = 0,
    en = 1,
    es = 2,
    ca = 3,
    fr = 4,
    it = 5,
    da = 6,
    de = 7,
    nl = 8,
    fi = 9,
    pt = 10,
    ru = 11,
    sv = 12,
    no = 13,
    ar = 14,
    eu = 15,
    ko = 16,
    ja = 17,
    zh = 18,
    ch = 19,
    ba = 20,
    sw = 21,
    du = 22,
    cs = 23,
    el = 24,
    tr = 25,
    uk = 26,
    hr = 27,
    hu = 28,
    id = 29,
    ms = 30,
    pl = 31,
    ro = 32,
    sk = 33,
    th = 34,
    vi = 35,
    zht = 36,
    hi = 37,
    et = 38,
};

// "en", "zht", ...; "none" for none and for values outside the table.
std::string_view LanguageCodeName(LanguageCode code);
// The code with exactly that name (case-sensitive), if any.
std::optional<LanguageCode> LanguageCodeFromName(std::string_view name);
