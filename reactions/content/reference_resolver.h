// The second pass: names made unique within each kind, and every pending reference turned
// into a pointer to the record it names, whatever file or order that record came in.
#pragma once

#include "reactions/content/staging.h"

namespace bench::content {

void ResolveReferences(Staging& staging, ProblemSink& problems);

}  // namespace bench::content
