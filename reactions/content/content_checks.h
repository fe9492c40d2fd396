// What the bench's code expects of resolved content beyond well-formed fields: amounts it
// divides by are above zero, and every record a reaction script runs has the look and
// equation the script shows.
#pragma once

#include <functional>
#include <string>

#include "reactions/content/staging.h"

namespace bench::content {

// Whether the content folder holds a file at this relative path (an asset a record names).
using AssetExists = std::function<bool(const std::string& relativePath)>;

void CheckContent(const AssetExists& assetExists, Staging& staging, ProblemSink& problems);

}  // namespace bench::content
