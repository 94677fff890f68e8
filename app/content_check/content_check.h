// `orbilo check`: every file of the content, checked without a window (the
// app runs headless from its first scene to the home, nothing is drawn), one
// line per problem, "<file>:<line>: <level>: <what>". Errors make the run
// fail; warnings alone do not.
#pragma once

#include <filesystem>
#include <ostream>

#include "app/content_check/content_report.h"

// Checks the content below `resources`; the app's stored settings go to a scratch folder that is removed after.
ContentReport checkContent(const std::filesystem::path& resources);

// Prints the report of `resources` to `out`, a summary to `summary`; 1 on any error, else 0.
int runContentCheck(const std::filesystem::path& resources, std::ostream& out, std::ostream& summary);
