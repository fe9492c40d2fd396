// Numbers as messages about content show them: short, without trailing zeros.
#pragma once

#include <cstdio>
#include <string>

namespace bench::chem {

inline std::string NumberText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

}  // namespace bench::chem
