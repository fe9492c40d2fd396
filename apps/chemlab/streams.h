// Where chemlab's commands print: standard output and error, or files a test reads back
// (the web build's test runner cannot capture the standard streams).
#pragma once

#include <cstdio>

namespace bench::cli {

struct Streams {
    FILE* out = stdout;
    FILE* err = stderr;
};

inline Streams& Output() {
    static Streams streams;
    return streams;
}

}  // namespace bench::cli
