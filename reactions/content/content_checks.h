// What the bench's code expects of resolved content beyond well-formed fields: amounts it
// divides by are above zero, and every record a reaction script runs has the look and
// equation the script shows.
#pragma once

#include <string>

#include "reactions/content/staging.h"

namespace bench::content {

void CheckContent(const std::string& contentFolder, Staging& staging, ProblemSink& problems);

}  // namespace bench::content
