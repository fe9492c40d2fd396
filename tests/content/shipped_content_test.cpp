// The content shipped in content/: it loads clean, its chemistry holds up, and it has what
// the bench's code looks for by name and what a first experiment needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reactions/chemistry/equation.h"
#include "reactions/chemistry/linter.h"
#include "reactions/content/catalogue_loader.h"

namespace bench {
namespace {

class StarterContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        catalogue_ = new Catalogue;
        problems_ = new std::vector<ContentProblem>;
        loaded_ = LoadCatalogue(std::string(BENCH_SOURCE_DIR) + "/content", *catalogue_, *problems_);
    }
    static void TearDownTestSuite() {
        delete catalogue_;
        delete problems_;
    }

    static const Catalogue& catalogue() { return *catalogue_; }

    // The record the reaction controller finds for a pair: the first on its list.
    static const ReactionCassette* RecordFor(const std::string& dropper, const std::string& beaker) {
        for (const ReactionCassette* r : catalogue_->reactions)
            if (r->dropper && r->mainReactant && r->dropper->name == dropper &&
                r->mainReactant->name == beaker)
                return r;
        return nullptr;
    }

    static inline Catalogue* catalogue_ = nullptr;
    static inline std::vector<ContentProblem>* problems_ = nullptr;
    static inline bool loaded_ = false;
};

TEST_F(StarterContent, LoadsWithoutProblems) {
    std::string listing;
    for (const ContentProblem& p : *problems_) listing += p.ToString() + "\n";
    EXPECT_TRUE(loaded_) << listing;
}

// Pairs the racks offer that have no record yet are the catalogue's to-do list, not faults
// in what is there.
TEST_F(StarterContent, PassesTheLinterApartFromPairsNotYetWritten) {
    ASSERT_TRUE(loaded_);
    std::string listing;
    for (const ContentProblem& p : LintCatalogue(catalogue())) {
        bool missingPair =
            p.record == "controller" && p.field == "reactions" && p.message.rfind("no record for", 0) == 0;
        if (!missingPair) listing += p.ToString() + "\n";
    }
    EXPECT_EQ(listing, "");
}

TEST_F(StarterContent, EveryEquationReadsAndBalances) {
    ASSERT_TRUE(loaded_);
    int equations = 0;
    for (const Sprite& s : catalogue().sprites) {
        if (s.equationText.empty()) continue;
        ++equations;
        chem::Equation equation;
        std::string error;
        ASSERT_TRUE(chem::ParseEquation(s.equationText, equation, error)) << s.name << ": " << error;
        EXPECT_TRUE(chem::BalanceProblems(equation).empty()) << s.name << ": " << s.equationText;
    }
    EXPECT_GT(equations, 30);
}

TEST_F(StarterContent, ListsAReactionForEveryReactionScript) {
    ASSERT_TRUE(loaded_);
    const char* scripts[] = {
        "AcidMetalReaction",
        "AcidMetalConcentrationReaction",
        "AcidMetalTemperatureReaction",
        "AcidBaseReaction",
        "WaterMetalReaction",
        "StrongAcidReaction",
        "PrecipitateReaction",
        "BaseAcidReaction",
        "BaseGasReaction",
        "BaseMetalReaction",
        "WaterSaltReaction",
        "WaterLiquidSaltReaction",
        "WaterLiquidSaltMix",
    };
    for (const char* script : scripts) {
        bool listed = false;
        for (const ReactionCassette* r : catalogue().reactions)
            listed = listed || r->reactionScript == script;
        EXPECT_TRUE(listed) << script;
    }
}

TEST_F(StarterContent, HasTheNoReactionRecord) {
    ASSERT_TRUE(loaded_);
    ASSERT_NE(catalogue().nilReaction, nullptr);
    EXPECT_EQ(catalogue().nilReaction->name, "NoReaction");
    EXPECT_EQ(catalogue().nilReaction->reactionScript, "NoReaction");
}

TEST_F(StarterContent, HasTheChemicalsTheCodeLooksForByName) {
    ASSERT_TRUE(loaded_);
    for (const char* name : {"Cu(OH)2", "Pb(OH)2", "Iodine", "Co2"})
        EXPECT_NE(catalogue().FindChemical(name), nullptr) << name;
    EXPECT_TRUE(catalogue().FindChemical("Co2")->isGas);
    for (const char* name : {"Litmus", "MethylRed", "Phenolphthalein", "Universal"}) {
        const LiquidSol* indicator = catalogue().FindChemical(name);
        ASSERT_NE(indicator, nullptr) << name;
        EXPECT_EQ(indicator->Catagory, "Indicator");
        EXPECT_EQ(indicator->postScropt, name);
    }
    EXPECT_EQ(catalogue().FindChemical("Sugar")->postScropt, "CarbonResidue");
    EXPECT_EQ(catalogue().FindChemical("Water")->Catagory, "Water");
}

TEST_F(StarterContent, GivesHydrochloricAcidItsStockData) {
    ASSERT_TRUE(loaded_);
    const LiquidSol* hcl = catalogue().FindChemical("HCl");
    ASSERT_NE(hcl, nullptr);
    EXPECT_FLOAT_EQ(hcl->molecuarWeight, 36.46f);
    EXPECT_FLOAT_EQ(hcl->density, 1.18f);
    EXPECT_FLOAT_EQ(hcl->concentrationByWeight, 0.36f);
    EXPECT_EQ(hcl->Catagory, "Acid");
}

// Sodium hydroxide dripped into hydrochloric acid, as the bench starts it: the beaker filled
// to 0.8 by the quantity slider's opening fill, the heater at its lowest setting.
TEST_F(StarterContent, NeutralisesHydrochloricAcidWithSodiumHydroxideInTensOfSeconds) {
    ASSERT_TRUE(loaded_);
    const ReactionCassette* r = RecordFor("NaOH", "HCl");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->reactionScript, "AcidBaseReaction");
    EXPECT_LE(r->threshouldTemperature, 0.0f);
    EXPECT_EQ(r->multiplierB, 1.0f);
    EXPECT_EQ(r->multiplierC, 1.0f);
    ASSERT_NE(r->finalLook, nullptr);
    for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(r->precipitateColor.Evaluate(t).a, 0.0f) << t;

    const LiquidSol& acid = *r->mainReactant;
    const float fill = 0.8f, volume = fill * 200 + 50;
    const float concentration = Lerp(0.05f, acid.concentrationByWeight, (1 - fill) * 1.4f);
    const float blend = Clamp01((concentration - 0.05f) / (acid.concentrationByWeight - 0.05f));
    const float relativeDensity = Lerp(1.0f, acid.density, blend < 0.05f ? 0.05f : blend);
    const float acidMoles =
        acid.degreeOfDissociation * concentration * relativeDensity * volume / acid.molecuarWeight;
    const float temperatureFactor = Clamp01((27.0f - r->threshouldTemperature) / 1000.0f);
    const float seconds = acidMoles / (r->unitConsuptionRate * temperatureFactor);
    EXPECT_GE(seconds, 10.0f);
    EXPECT_LE(seconds, 60.0f);
}

}  // namespace
}  // namespace bench
