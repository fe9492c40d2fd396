// Expectations on chemicals, reaction records, the controller and asset files.
#include "reactions/content/content_checks.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace bench::content {

namespace {

void CheckChemicals(const Staging& staging, ProblemSink& problems) {
    const auto& chemicals = staging.catalogue.chemicals;
    for (std::size_t i = 0; i < chemicals.size(); ++i) {
        const LiquidSol& c = chemicals[i];
        const std::string& file = staging.OriginOf(Kind::Chemical, i);
        if (!(c.molecuarWeight > 0.0f))
            problems.Add(file, c.name, "molecuarWeight", "must be above 0: every mass is divided by it");
        if (!(c.density > 0.0f))
            problems.Add(file, c.name, "density", "must be above 0: dropper amounts are volume times density");
    }
}

// The sub-reactions a script can run alongside or instead of a record.
template <class Visit>
void ForEachSubReaction(const ReactionCassette& r, Visit visit) {
    for (const ReactionCassette* sub : {r.secondaryRxn, r.tertiaryRxn, r.dilute, r.medium, r.concentrated,
                                        r.hightemp, r.excess})
        if (sub != nullptr) visit(*sub);
}

// Records a reaction script runs: those naming a script of the reaction table, and every
// sub-reaction reachable from them.
std::unordered_set<const ReactionCassette*> RecordsRunByScripts(const Catalogue& catalogue) {
    std::unordered_set<const ReactionCassette*> run;
    std::vector<const ReactionCassette*> toVisit;
    for (const ReactionCassette& r : catalogue.reactionRecords)
        if (IsReactionScriptName(r.reactionScript)) toVisit.push_back(&r);
    while (!toVisit.empty()) {
        const ReactionCassette* r = toVisit.back();
        toVisit.pop_back();
        if (!run.insert(r).second) continue;
        ForEachSubReaction(*r, [&](const ReactionCassette& sub) { toVisit.push_back(&sub); });
    }
    return run;
}

void CheckStartAmounts(const std::string& file, const ReactionCassette& r, ProblemSink& problems) {
    if (r.dropper == nullptr) problems.Add(file, r.name, "dropper", "required: the reaction script reads it");
    if (r.mainReactant == nullptr) {
        problems.Add(file, r.name, "mainReactant", "required: the reaction script reads it");
        return;
    }
    const LiquidSol& beaker = *r.mainReactant;
    if (!(beaker.degreeOfDissociation > 0.0f) || !(beaker.concentrationByWeight > 0.0f)) {
        problems.Add(file, r.name, "mainReactant",
                     "beaker chemical " + Quoted(beaker.name) +
                         " needs degreeOfDissociation and concentrationByWeight above 0, or it starts with "
                         "no moles to react");
    }
}

void CheckReactions(const Staging& staging, ProblemSink& problems) {
    const Catalogue& catalogue = staging.catalogue;
    std::unordered_set<const ReactionCassette*> run = RecordsRunByScripts(catalogue);
    for (std::size_t i = 0; i < catalogue.reactionRecords.size(); ++i) {
        const ReactionCassette& r = catalogue.reactionRecords[i];
        const std::string& file = staging.OriginOf(Kind::Reaction, i);
        if (!(r.intencityOverride > 0.0f))
            problems.Add(file, r.name, "intencityOverride", "must be above 0: it caps the reaction intensity");
        if (run.count(&r) != 0) {
            if (r.finalLook == nullptr)
                problems.Add(file, r.name, "finalLook", "required: a reaction script shows the look it ends with");
            if (r.reactionEquation == nullptr)
                problems.Add(file, r.name, "reactionEquation", "required: the equation is shown when it starts");
        }
        if (IsReactionScriptName(r.reactionScript)) CheckStartAmounts(file, r, problems);
    }
}

void CheckController(const Staging& staging, ProblemSink& problems) {
    const Catalogue& catalogue = staging.catalogue;
    const std::string& file = staging.controllerFile;
    if (file.empty()) {
        problems.Add("", "controller", "", "no content file has a controller");
        return;
    }
    const ReactionCassette* nil = catalogue.nilReaction;
    if (nil != nullptr && IsReactionScriptName(nil->reactionScript)) {
        problems.Add(file, "controller", "nilReaction",
                     Quoted(nil->name) + " runs " + Quoted(nil->reactionScript) +
                         "; the record for pairs that do not react needs a script outside the reaction table");
    }
    for (std::size_t i = 0; i < catalogue.reactions.size(); ++i) {
        const ReactionCassette* r = catalogue.reactions[i];
        if (r != nullptr && (r->dropper == nullptr || r->mainReactant == nullptr)) {
            problems.Add(file, "controller", "reactions[" + std::to_string(i) + "]",
                         Quoted(r->name) + " has no dropper or no mainReactant, so no pair can match it");
        }
    }
}

bool FileExists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file != nullptr) std::fclose(file);
    return file != nullptr;
}

// Asset paths stay inside the content folder.
void CheckAssetFile(const std::string& folder, const std::string& file, const std::string& record,
                    const std::string& asset, ProblemSink& problems) {
    bool escapes = asset.front() == '/' || asset.find("..") != std::string::npos || asset.find('\\') != std::string::npos;
    if (escapes) {
        problems.Add(file, record, "file", "must be a path inside the content folder, with '/' and no '..'");
    } else if (!FileExists(folder + "/" + asset)) {
        problems.Add(file, record, "file", "no such file in the content folder: " + Quoted(asset));
    }
}

void CheckAssets(const std::string& folder, const Staging& staging, ProblemSink& problems) {
    const Catalogue& catalogue = staging.catalogue;
    for (std::size_t i = 0; i < catalogue.sprites.size(); ++i) {
        const Sprite& s = catalogue.sprites[i];
        const std::string& file = staging.OriginOf(Kind::Sprite, i);
        if (s.file.empty() && s.equationText.empty())
            problems.Add(file, s.name, "", "a sprite needs a file or an equationText");
        if (!s.file.empty()) CheckAssetFile(folder, file, s.name, s.file, problems);
    }
    for (std::size_t i = 0; i < catalogue.textures.size(); ++i) {
        const Texture& t = catalogue.textures[i];
        const std::string& file = staging.OriginOf(Kind::Texture, i);
        if (t.file.empty()) problems.Add(file, t.name, "file", "required: a texture is an image file");
        else CheckAssetFile(folder, file, t.name, t.file, problems);
    }
}

}  // namespace

void CheckContent(const std::string& contentFolder, Staging& staging, ProblemSink& problems) {
    CheckChemicals(staging, problems);
    CheckReactions(staging, problems);
    CheckController(staging, problems);
    CheckAssets(contentFolder, staging, problems);
}

}  // namespace bench::content
