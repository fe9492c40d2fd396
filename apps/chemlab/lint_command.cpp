// chemlab lint --content DIR: loads a content folder and checks its chemistry, printing one
// line per problem ("file: record: field: message") and a summary. A folder that does not
// load is reported the same way, since its problems are the first to fix.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/chemlab/streams.h"
#include "apps/chemlab/arguments.h"
#include "apps/chemlab/commands.h"
#include "reactions/chemistry/linter.h"
#include "reactions/content/catalogue_loader.h"

namespace bench::cli {

namespace {

int Usage(const std::string& error) {
    std::fprintf(Output().err, "chemlab lint: %s\nusage: chemlab lint --content DIR\n", error.c_str());
    return 2;
}

// Prints each problem, then "<dir><outcome>: N problems".
int Report(const std::vector<ContentProblem>& problems, const std::string& dir, const char* outcome) {
    for (const ContentProblem& p : problems) std::fprintf(Output().out, "%s\n", p.ToString().c_str());
    std::fprintf(Output().out, "'%s'%s: %zu problem%s\n", dir.c_str(), outcome, problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
}

}  // namespace

int RunLint(int argc, char** argv) {
    Arguments args({"content"}, {});
    std::string dir;
    if (!args.Parse(argc, argv) || !args.Text("content", dir)) return Usage(args.error());
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return Usage("no content folder '" + dir + "'");

    Catalogue catalogue;
    std::vector<ContentProblem> problems;
    if (!LoadCatalogue(dir, catalogue, problems)) return Report(problems, dir, " does not load");
    problems = LintCatalogue(catalogue, chem::IndexRecordFiles(dir));
    if (!problems.empty()) return Report(problems, dir, "");
    std::fprintf(Output().out, "'%s' is clean: %zu chemicals, %zu reaction records\n", dir.c_str(), catalogue.chemicals.size(),
                catalogue.reactionRecords.size());
    return 0;
}

}  // namespace bench::cli
