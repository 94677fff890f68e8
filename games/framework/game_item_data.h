// The small records that link game items to texts of the games XML.
#pragma once

#include <string>
#include <vector>

#include "runtime/objects/field_traits.h"

struct GameItemData {
    std::string id;
};

struct DragGameItemData : GameItemData {
    int container = 0;
};

struct QuizAnswerData {
    std::string id;
    bool value = false;
};

struct QuizQuestionData {
    std::string id;
    std::vector<QuizAnswerData> answers;
};

// Content writes a drag item's data as attributes of its field,
// <field name="data" id="sailboat" container="1"/>, or its id alone as text.
template <>
struct rt::FieldTraits<DragGameItemData> {
    static constexpr bool holdsReferences = false;
    static rt::Result<void> parse(const rt::FieldValue& v, DragGameItemData& out, rt::FieldContext&);
};
