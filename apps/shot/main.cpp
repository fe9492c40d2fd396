// chemlab-shot's entry point. A program of its own rather than a chemlab command: chemlab
// also runs under Node.js and on machines without GL, and stays free of it.
#include "apps/shot/shot_command.h"

int main(int argc, char** argv) { return bench::cli::RunShot(argc - 1, argv + 1); }
