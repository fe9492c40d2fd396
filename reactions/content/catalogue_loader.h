// Loading the catalogue from a content folder, on disk or in memory: every record of every
// kind, checked field by field and as a whole, with references resolved by name.
#pragma once

#include <string>
#include <vector>

#include "reactions/records/catalogue.h"

namespace bench {

// Reads every *.json file below `contentDir` (see docs/content-format.md). On success fills
// `out` and returns true with `problems` empty. On failure `out` is left empty and
// `problems` lists every problem found, each with file, record and field.
bool LoadCatalogue(const std::string& contentDir, Catalogue& out, std::vector<ContentProblem>& problems);

// One file of a content folder held in memory: its path relative to the folder, with '/'
// separators, and its whole text.
struct ContentFile {
    std::string path;
    std::string text;
};

// The same load on a content folder given as its files, for front ends that have no file
// system. The same checks and limits apply; the *.json files are read as records, in path
// order, and any other file counts only as an asset a record may name.
bool LoadCatalogueFromFiles(const std::vector<ContentFile>& files, Catalogue& out,
                            std::vector<ContentProblem>& problems);

}  // namespace bench
