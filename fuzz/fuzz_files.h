// One fuzz input may hold several content files, so that the fuzzer can try a
// scene with the templates it places, or a state machine with its clips:
//
//   <scene>...</scene>                  the target's own file
//   === Prefabs/Fuzz/Other.xml          a further file at this resource path
//   <template>...</template>
//
// A further file whose path could leave the resources (or is not plain
// letters, digits and "/._-") is dropped, so an input never writes elsewhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct FuzzFile {
    std::string path;  // relative to the resources, with its extension
    std::string_view content;
};

struct FuzzFiles {
    std::string_view main;
    std::vector<FuzzFile> others;
};

FuzzFiles splitFuzzFiles(std::string_view input);

// The name of the XML root element, "" when the text is not XML.
std::string xmlRootName(std::string_view text);
