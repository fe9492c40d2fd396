// Finding and reading the JSON files of a content folder, on disk or given in memory, within
// the loader's limits.
#pragma once

#include <string>
#include <vector>

#include "reactions/content/catalogue_loader.h"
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

// The files given in memory that the folder walk would list, checked as it checks a folder:
// no more .json files than the limit, every path relative with
// '/' separators, no '..', no empty part and none nested deeper than the limit, no path
// given twice. Paths with a hidden part are skipped, as the walk skips hidden entries.
// Fills `relativePaths` with the *.json paths, sorted byte-wise, and `assets` with every
// path given. False, with a problem for each fault, when any is found.
bool ListMemoryFiles(const std::vector<ContentFile>& files, std::vector<std::string>& relativePaths,
                     std::vector<std::string>& assets, ProblemSink& problems);

// A file given in memory, read as ReadContentFile reads one from disk: false, with the same
// problem, when it is larger than the limit.
bool ReadMemoryFile(const ContentFile& file, std::string& text, ProblemSink& problems);

}  // namespace bench::content
