// The clean lint catalogue.
#include "lint_fixture.h"

#include <gtest/gtest.h>

namespace bench::test {

namespace {
template <class Records>
auto& Named(Records& records, const std::string& name) {
    for (auto& r : records)
        if (r.name == name) return r;
    ADD_FAILURE() << "no fixture record " << name;
    return records.front();
}
}  // namespace

LiquidSol& LintCatalogueBuilder::Chemical(const std::string& name) { return Named(catalogue.chemicals, name); }
ReactionCassette& LintCatalogueBuilder::Reaction(const std::string& name) {
    return Named(catalogue.reactionRecords, name);
}
Look& LintCatalogueBuilder::LookNamed(const std::string& name) { return Named(catalogue.looks, name); }

Sprite& LintCatalogueBuilder::Equation(const std::string& text) {
    return catalogue.sprites.emplace_back(Sprite{"eq" + std::to_string(catalogue.sprites.size()), "", text});
}

LiquidSol& LintCatalogueBuilder::AddChemical(const std::string& name, const char* category, float molarMass,
                                             float density) {
    LiquidSol& c = catalogue.chemicals.emplace_back();
    c.name = name;
    c.Catagory = category;
    c.molecuarWeight = molarMass;
    c.density = density;
    c.concentrationByWeight = 1.0f;
    c.degreeOfDissociation = 1.0f;
    return c;
}

ReactionCassette& LintCatalogueBuilder::AddReaction(const std::string& name, const char* dropper,
                                                    const char* beaker, const char* script, const char* equation,
                                                    bool listed) {
    ReactionCassette& r = catalogue.reactionRecords.emplace_back();
    r.name = name;
    r.dropper = dropper ? &Chemical(dropper) : nullptr;
    r.mainReactant = beaker ? &Chemical(beaker) : nullptr;
    r.reactionScript = script;
    r.unitConsuptionRate = 0.5f;
    if (equation) r.reactionEquation = &Equation(equation);
    if (std::string(script) != "NoReaction") r.finalLook = &catalogue.looks.front();
    if (listed) catalogue.reactions.push_back(&r);
    return r;
}

LintCatalogueBuilder::LintCatalogueBuilder() {
    Look& clear = catalogue.looks.emplace_back();
    clear.name = "Clear";
    clear.albedoColor = {0.9f, 0.95f, 1.0f, 0.2f};

    AddChemical("H2SO4", "Acid", 98.08f, 1.84f).concentrationByWeight = 0.98f;
    AddChemical("NaOH", "Base", 40.0f, 1.1f).concentrationByWeight = 0.5f;
    AddChemical("Na", "Metal", 22.99f, 0.97f);
    Info& water = catalogue.infos.emplace_back();
    water.name = "WaterCard";
    water.formula = "H2O";
    AddChemical("Water", "Water", 18.02f, 1.0f).chemInfo = &water;
    // A mixture: no formula to check its molar mass against, and on no rack.
    Info& sea = catalogue.infos.emplace_back();
    sea.name = "SeaCard";
    sea.formula = "mixture of salts";
    AddChemical("Seawater", "Water", 18.9f, 1.03f).chemInfo = &sea;

    const char* neutralisation = "H2SO4(aq) + 2 NaOH(aq) -> Na2SO4(aq) + 2 H2O(l)";
    const char* sodiumInWater = "2 Na(s) + 2 H2O(l) -> 2 NaOH(aq) + H2(g)";

    ReactionCassette& metalAcid = AddReaction("Na in H2SO4", "Na", "H2SO4", "AcidMetalReaction",
                                              "2 Na(s) + H2SO4(aq) -> Na2SO4(aq) + H2(g)", true);
    metalAcid.multiplierB = 0.5f;
    metalAcid.multiplierC = 0.5f;
    metalAcid.multiplierD = 0.5f;
    ReactionCassette& water1 = AddReaction("Na with water", "Na", "Water", "", sodiumInWater, false);
    water1.multiplierC = 1.0f;
    water1.multiplierD = 0.5f;
    // Named after the metal, as authors do: the hydroxide is found as the other reactant.
    ReactionCassette& hydroxide = AddReaction("NaOH neutralised", "Na", "H2SO4", "", neutralisation, false);
    hydroxide.multiplierB = 2.0f;
    hydroxide.multiplierC = 1.0f;
    metalAcid.secondaryRxn = &water1;
    metalAcid.tertiaryRxn = &hydroxide;

    ReactionCassette& acidBase = AddReaction("NaOH in H2SO4", "NaOH", "H2SO4", "AcidBaseReaction", neutralisation, true);
    acidBase.multiplierB = 2.0f;
    acidBase.multiplierC = 1.0f;
    // The base leads; the salt is counted per mole of acid.
    ReactionCassette& baseAcid = AddReaction("H2SO4 in NaOH", "H2SO4", "NaOH", "BaseAcidReaction",
                                             "2 NaOH(aq) + H2SO4(aq) -> Na2SO4(aq) + 2 H2O(l)", true);
    baseAcid.multiplierB = 0.5f;
    baseAcid.multiplierC = 1.0f;
    // The water-metal script reads no hydrogen multiplier; 0 must pass.
    AddReaction("Na in Water", "Na", "Water", "WaterMetalReaction", sodiumInWater, true).multiplierC = 1.0f;

    AddReaction("Na in NaOH", "Na", "NaOH", "NoReaction", nullptr, true);
    AddReaction("NaOH in Water", "NaOH", "Water", "NoReaction", nullptr, true);
    AddReaction("H2SO4 in Water", "H2SO4", "Water", "NoReaction", nullptr, true);
    catalogue.nilReaction = &AddReaction("Nothing happens", nullptr, nullptr, "NoReaction", nullptr, false);
}

}  // namespace bench::test
