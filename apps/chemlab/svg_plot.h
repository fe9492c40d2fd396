// Plots of an experiment as small, clean SVG files for slides: pH and progress over time,
// and for a dripped solution the titration curve, pH over millilitres added.
#pragma once

#include <string>

#include "lab/experiment.h"

namespace bench::cli {

// The SVG text of the experiment's plot; title names the pair.
std::string PlotExperiment(const ExperimentOutcome& outcome, const std::string& title, bool titration);

}  // namespace bench::cli
