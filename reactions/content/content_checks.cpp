// Expectations on chemicals, reaction records, the controller and asset files.
#include "reactions/content/content_checks.h"

#include <string_view>
#include <unordered_map>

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
            problems.Add(file, c.name, "density",
                         "must be above 0: dropper amounts are volume times density");
    }
}

// A sub-reaction as a script reaches it: the field of its parent that holds it.
struct SubReaction {
    const char* field;
    const ReactionCassette* ReactionCassette::*member;
    bool endingLookRead;  // variants replace the record they vary, ending look included
};

constexpr SubReaction kSubReactions[] = {
    {"secondaryRxn", &ReactionCassette::secondaryRxn, false},
    {"tertiaryRxn", &ReactionCassette::tertiaryRxn, false},
    {"dilute", &ReactionCassette::dilute, true},
    {"medium", &ReactionCassette::medium, true},
    {"concentrated", &ReactionCassette::concentrated, true},
    {"hightemp", &ReactionCassette::hightemp, true},
    {"excess", &ReactionCassette::excess, false},
};

// Most sub-reactions show their equation when their own rate first rises above 0; these
// are shown on a cue of the script running the parent, whatever their rate.
bool EquationShownWhateverItsRate(const ReactionCassette& parent, const SubReaction& sub) {
    std::string_view field = sub.field;
    if (field == "excess") return true;
    return field == "secondaryRxn" &&
           (parent.reactionScript == "StrongAcidReaction" || parent.reactionScript == "PrecipitateReaction");
}

struct RecordChecks {
    const Staging& staging;
    ProblemSink& problems;
    std::unordered_map<const ReactionCassette*, std::size_t> indexOf;

    void Add(const ReactionCassette& r, const char* field, std::string message) const {
        problems.Add(staging.OriginOf(Kind::Reaction, indexOf.at(&r)), r.name, field, std::move(message));
    }

    // A record named by a script of the reaction table: matched by pair, so it needs both
    // chemicals, and it shows its look and equation as soon as it starts.
    void Scripted(const ReactionCassette& r) const {
        if (r.finalLook == nullptr)
            Add(r, "finalLook", "required: a reaction script shows the look it ends with");
        if (r.reactionEquation == nullptr)
            Add(r, "reactionEquation", "required: it is shown when the reaction starts");
        if (r.dropper == nullptr) Add(r, "dropper", "required: the reaction script reads it");
        if (r.mainReactant == nullptr) {
            Add(r, "mainReactant", "required: the reaction script reads it");
        } else if (!(r.mainReactant->degreeOfDissociation > 0.0f) ||
                   !(r.mainReactant->concentrationByWeight > 0.0f)) {
            Add(r, "mainReactant",
                "beaker chemical " + Quoted(r.mainReactant->name) +
                    " needs degreeOfDissociation and concentrationByWeight above 0, or it starts with no "
                    "moles");
        }
    }

    void Sub(const ReactionCassette& parent, const SubReaction& sub, const ReactionCassette& r) const {
        if (sub.endingLookRead && r.finalLook == nullptr)
            Add(r, "finalLook",
                std::string("required: as the ") + sub.field + " of " + Quoted(parent.name) +
                    " it sets the look the liquid ends with");
        if (r.reactionEquation != nullptr) return;
        if (EquationShownWhateverItsRate(parent, sub))
            Add(r, "reactionEquation",
                std::string("required: as the ") + sub.field + " of " + Quoted(parent.name) +
                    " it is shown whatever its rate");
        else if (r.unitConsuptionRate > 0.0f)
            Add(r, "reactionEquation",
                "required: its rate is above 0, so it can start and show its equation");
    }

    // Walks the sub-reactions below every scripted record, each parent and field once.
    void SubReactionsOf(const std::vector<const ReactionCassette*>& scripted) const {
        std::vector<const ReactionCassette*> toVisit = scripted;
        std::unordered_map<const ReactionCassette*, bool> visited;
        while (!toVisit.empty()) {
            const ReactionCassette* parent = toVisit.back();
            toVisit.pop_back();
            if (visited[parent]) continue;
            visited[parent] = true;
            for (const SubReaction& sub : kSubReactions) {
                if (const ReactionCassette* r = parent->*sub.member) {
                    Sub(*parent, sub, *r);
                    toVisit.push_back(r);
                }
            }
        }
    }
};

void CheckReactions(const Staging& staging, ProblemSink& problems) {
    const Catalogue& catalogue = staging.catalogue;
    RecordChecks checks{staging, problems, {}};
    std::vector<const ReactionCassette*> scripted;
    for (std::size_t i = 0; i < catalogue.reactionRecords.size(); ++i) {
        const ReactionCassette& r = catalogue.reactionRecords[i];
        checks.indexOf[&r] = i;
        if (!(r.intencityOverride > 0.0f))
            checks.Add(r, "intencityOverride", "must be above 0: it caps the reaction intensity");
        if (IsReactionScriptName(r.reactionScript)) scripted.push_back(&r);
    }
    for (const ReactionCassette* r : scripted) checks.Scripted(*r);
    checks.SubReactionsOf(scripted);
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
        problems.Add(
            file, "controller", "nilReaction",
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

// Asset paths stay inside the content folder.
void CheckAssetFile(const AssetExists& assetExists, const std::string& file, const std::string& record,
                    const std::string& asset, ProblemSink& problems) {
    bool escapes = asset.front() == '/' || asset.find("..") != std::string::npos ||
                   asset.find('\\') != std::string::npos;
    if (escapes) {
        problems.Add(file, record, "file", "must be a path inside the content folder, with '/' and no '..'");
    } else if (!assetExists(asset)) {
        problems.Add(file, record, "file", "no such file in the content folder: " + Quoted(asset));
    }
}

void CheckAssets(const AssetExists& assetExists, const Staging& staging, ProblemSink& problems) {
    const Catalogue& catalogue = staging.catalogue;
    for (std::size_t i = 0; i < catalogue.sprites.size(); ++i) {
        const Sprite& s = catalogue.sprites[i];
        const std::string& file = staging.OriginOf(Kind::Sprite, i);
        if (s.file.empty() && s.equationText.empty())
            problems.Add(file, s.name, "", "a sprite needs a file or an equationText");
        if (!s.file.empty()) CheckAssetFile(assetExists, file, s.name, s.file, problems);
    }
    for (std::size_t i = 0; i < catalogue.textures.size(); ++i) {
        const Texture& t = catalogue.textures[i];
        const std::string& file = staging.OriginOf(Kind::Texture, i);
        if (t.file.empty())
            problems.Add(file, t.name, "file", "required: a texture is an image file");
        else
            CheckAssetFile(assetExists, file, t.name, t.file, problems);
    }
}

}  // namespace

void CheckContent(const AssetExists& assetExists, Staging& staging, ProblemSink& problems) {
    CheckChemicals(staging, problems);
    CheckReactions(staging, problems);
    CheckController(staging, problems);
    CheckAssets(assetExists, staging, problems);
}

}  // namespace bench::content
