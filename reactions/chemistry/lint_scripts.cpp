// Each record on the reaction list, read the way its script will read it: a script name
// that exists, the variant and follow-up records it takes, their equations and ending
// looks, and the multipliers its rate steps use.
#include <string>
#include <vector>

#include "reactions/chemistry/lint_checks.h"
#include "reactions/chemistry/script_needs.h"

namespace bench::chem {

namespace {

// A record as one script reaches it: the chain runs from it back to the listed record.
struct Reached {
    std::vector<const ReactionCassette*> chain;
    std::string script;
    std::string what;  // "" for the listed record itself

    const ReactionCassette& record() const { return *chain.front(); }
    std::string Via() const {
        if (what.empty()) return script;
        return script + " of '" + chain.back()->name + "', as its " + what;
    }
};

void CheckShown(const Reached& r, bool needsFinalLook, EquationNeed equation, LintReport& report) {
    const ReactionCassette& record = r.record();
    if (needsFinalLook && !record.finalLook)
        report.Reaction(record, "finalLook", "missing: " + r.Via() + " takes the ending colour and opacity from it");
    const bool canPop = equation == EquationNeed::Always || record.unitConsuptionRate > 0.0f;
    if (canPop && !record.reactionEquation)
        report.Reaction(record, "reactionEquation", "missing: " + r.Via() + " shows it when the reaction starts");
}

void CheckSlot(const Reached& top, const SlotNeed& slot, LintReport& report) {
    Reached sub{top.chain, top.script, slot.what};
    for (std::size_t i = 0; i < slot.path.size(); ++i) {
        const ReactionCassette* next = SubRecord(sub.record(), slot.path[i]);
        if (!next) {
            // A missing step before the last is the concern of its own slot.
            if (slot.required && i + 1 == slot.path.size())
                report.Reaction(sub.record(), std::string(slot.path[i]),
                                "missing: " + top.script + " of '" + top.record().name + "' needs its " + slot.what);
            return;
        }
        sub.chain.insert(sub.chain.begin(), next);
    }
    CheckShown(sub, slot.needsFinalLook, slot.equation, report);
    if (slot.role) CheckMultipliers(sub.chain, *slot.role, sub.Via(), report);
}

void CheckListed(const ReactionCassette& record, LintReport& report) {
    const ScriptNeeds* needs = FindScriptNeeds(record.reactionScript);
    if (!needs) {
        if (record.reactionScript != kNoReactionScript)
            report.Reaction(record, "reactionScript",
                            "'" + record.reactionScript + "' is no reaction script, so the pair shows as not "
                            "reacting; write \"" + std::string(kNoReactionScript) + "\" if that is meant");
        return;
    }
    const Reached self{{&record}, record.reactionScript, ""};
    CheckShown(self, true, EquationNeed::Always, report);
    if (needs->role && !(needs->roleOnlyWithoutDilute && record.dilute))
        CheckMultipliers(self.chain, *needs->role, self.Via(), report);
    for (const SlotNeed& slot : needs->slots) CheckSlot(self, slot, report);
}

}  // namespace

void CheckScriptNeeds(const Catalogue& catalogue, LintReport& report) {
    if (!catalogue.nilReaction) report.Controller("nilReaction", "missing: unmatched pairs need a no-reaction record");
    for (const ReactionCassette* r : ListedRecords(catalogue)) CheckListed(*r, report);
}

}  // namespace bench::chem
