// Loading the catalogue from a content folder: every record of every kind, checked field by
// field and as a whole, with references resolved by name.
#pragma once

#include <string>
#include <vector>

#include "reactions/records/catalogue.h"

namespace bench {

// Reads every *.json file below `contentDir` (see docs/content-format.md). On success fills
// `out` and returns true with `problems` empty. On failure `out` is left empty and
// `problems` lists every problem found, each with file, record and field.
bool LoadCatalogue(const std::string& contentDir, Catalogue& out, std::vector<ContentProblem>& problems);

}  // namespace bench
