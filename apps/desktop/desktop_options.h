// The desktop app's command line.
#pragma once

#include <string>

#include "apps/frontend/bench_app.h"

namespace bench {

struct DesktopOptions {
    AppOptions app;
    int width = 540, height = 960;  // window size in screen coordinates
    int frames = 0;                 // stop after this many frames; 0 runs until closed
    bool vsync = true;
    std::string statsFile;          // frame times and memory, written on exit
    bool help = false;
};

// An empty string back when the arguments are good, else what is wrong with them.
std::string ParseDesktopOptions(int argc, char** argv, DesktopOptions& out);
const char* DesktopUsage();

}  // namespace bench
