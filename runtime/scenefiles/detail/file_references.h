// The objects one content file may refer to while its fields are set: by id
// ("#id") or by a path of names from the file's own roots ("A/B/C"). Objects of
// other files or created in code are out of reach, on purpose: a file must
// read the same wherever it is loaded.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/objects/field_traits.h"

namespace rt::scenefiles::detail {

class FileReferences : public FieldContext {
public:
    void addRoot(Object& root) { roots_.push_back(&root); }
    // False when another object of the file has that id already.
    bool addId(std::string_view id, Object& object);

    Object* resolveObject(std::string_view reference) override;

private:
    std::vector<Object*> roots_;
    std::unordered_map<std::string, Object*> ids_;
};

}  // namespace rt::scenefiles::detail
