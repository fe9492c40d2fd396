// chemlab-shot: renders a bench scene offscreen after a number of simulated seconds and
// writes it to a PNG file, for documentation and image tests.
#pragma once

namespace bench::cli {

// Takes the arguments after the program name; 0 done, 1 rendering failed, 2 bad input.
int RunShot(int argc, char** argv);

}  // namespace bench::cli
