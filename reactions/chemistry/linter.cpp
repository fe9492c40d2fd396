// Runs the checks in order and hands back what they found.
#include "reactions/chemistry/linter.h"

#include <algorithm>

#include "reactions/chemistry/lint_checks.h"

namespace bench {

namespace chem {

void LintReport::Controller(const std::string& field, const std::string& message) {
    const std::string file = files_ ? files_->controllerFile : "";
    if (seen_.emplace("controller", field, message).second) problems_.push_back({file, "controller", field, message});
}

void LintReport::Add(const char* kind, const std::string& name, const std::string& field,
                     const std::string& message) {
    if (!seen_.emplace(std::string(kind) + "/" + name, field, message).second) return;
    problems_.push_back({files_ ? files_->Of(kind, name) : "", name, field, message});
}

bool FormulaOf(const LiquidSol& chemical, Formula& out, std::string* from) {
    std::string ignored;
    if (chemical.chemInfo && ParseFormula(chemical.chemInfo->formula, out, ignored)) {
        if (from) *from = "its information card's formula '" + chemical.chemInfo->formula + "'";
        return true;
    }
    if (!ParseFormula(chemical.name, out, ignored)) return false;
    if (from) *from = "its name '" + chemical.name + "' read as a formula";
    return true;
}

std::vector<const ReactionCassette*> ListedRecords(const Catalogue& catalogue) {
    std::vector<const ReactionCassette*> listed;
    auto add = [&listed](const ReactionCassette* r) {
        if (r && std::find(listed.begin(), listed.end(), r) == listed.end()) listed.push_back(r);
    };
    for (const ReactionCassette* r : catalogue.reactions) add(r);
    add(catalogue.nilReaction);
    return listed;
}

}  // namespace chem

std::vector<ContentProblem> LintCatalogue(const Catalogue& catalogue, const chem::RecordFiles& files) {
    chem::LintReport report(&files);
    chem::CheckValues(catalogue, report);
    chem::CheckMolarMasses(catalogue, report);
    chem::CheckEquations(catalogue, report);
    chem::CheckScriptNeeds(catalogue, report);
    chem::CheckPairs(catalogue, report);
    return report.Take();
}

std::vector<ContentProblem> LintCatalogue(const Catalogue& catalogue) {
    return LintCatalogue(catalogue, chem::RecordFiles{});
}

}  // namespace bench
