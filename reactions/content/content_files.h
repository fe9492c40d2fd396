// Finding and reading the JSON files of a content folder, within the loader's limits.
#pragma once

#include <string>
#include <vector>

#include "reactions/content/problem_sink.h"

namespace bench::content {

// Every *.json file below `folder` (hidden entries skipped), as paths relative to it with
// '/' separators, sorted byte-wise. False, with a problem, when the folder cannot be listed
// or holds too many files.
bool ListContentFiles(const std::string& folder, std::vector<std::string>& relativePaths,
                      ProblemSink& problems);

// The whole text of folder/relativePath. False, with a problem, when it cannot be read or
// is larger than the limit.
bool ReadContentFile(const std::string& folder, const std::string& relativePath, std::string& text,
                     ProblemSink& problems);

}  // namespace bench::content
