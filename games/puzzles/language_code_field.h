// A language in content is written by its code, "en" or "zh", as the text
// files are named (a number is still read, as other enumerations are).
#pragma once

#include "core/language_code.h"
#include "runtime/objects/field_traits.h"

template <>
struct rt::FieldTraits<LanguageCode> {
    static constexpr bool holdsReferences = false;
    static rt::Result<void> parse(const rt::FieldValue& v, LanguageCode& out, rt::FieldContext&)
    {
        if (std::optional<LanguageCode> code = LanguageCodeFromName(v.text)) {
            out = *code;
            return {};
        }
        int number = 0;
        if (rt::fields::parseInt(v.text, number) && LanguageCodeName(LanguageCode(number)) != "none") {
            out = LanguageCode(number);
            return {};
        }
        return rt::Problem{"expected a language code such as en or zh, found \"" + v.text + "\""};
    }
};
