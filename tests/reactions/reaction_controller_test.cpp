// Finding the reaction, starting amounts, pre-reaction pH and concentration.
#include <gtest/gtest.h>

#include "beaker/liquid_actor.h"
#include "common/world.h"
#include "reactions/reaction_controller.h"
#include "transfer/drop_resizer.h"

namespace bench {
namespace {

LiquidSol Chemical(const char* name, const char* category, float density, float molarMass,
                   float massFraction = 1.0f, float dissociation = 1.0f) {
    LiquidSol c;
    c.name = name;
    c.Catagory = category;
    c.density = density;
    c.molecuarWeight = molarMass;
    c.concentrationByWeight = massFraction;
    c.degreeOfDissociation = dissociation;
    return c;
}

ReactionCassette Record(const char* name, const LiquidSol* dropper, const LiquidSol* beaker) {
    ReactionCassette r;
    r.name = name;
    r.dropper = dropper;
    r.mainReactant = beaker;
    r.reactionScript = "AcidBaseReaction";
    return r;
}

struct ControllerTest : ::testing::Test {
    World world;
    ReactionController* controller = nullptr;
    LiquidActor* liquid = nullptr;
    DropResizer* resizer = nullptr;
    ReactionCassette nil;

    void SetUp() override {
        GameObject* bench = world.CreateObject("bench");
        controller = bench->AddComponent<ReactionController>();
        liquid = world.CreateObject("liquid")->AddComponent<LiquidActor>();
        resizer = world.CreateObject("drop")->AddComponent<DropResizer>();
        controller->liquidActorRef = liquid;
        nil.name = "NoReaction";
        nil.reactionScript = "NoReaction";
        controller->nilReaction = &nil;
        world.AwakePending();
    }
};

TEST_F(ControllerTest, FindsTheFirstRecordWhoseChemicalsHaveTheSameNames) {
    LiquidSol hcl = Chemical("HCl", "Acid", 1.18f, 36.46f);
    LiquidSol naoh = Chemical("NaOH", "Base", 1.5f, 40.0f);
    // Another object with the same name: matching is by name, not by identity.
    LiquidSol naohCopy = naoh;
    LiquidSol lowercase = Chemical("naoh", "Base", 1.5f, 40.0f);
    ReactionCassette wrongCase = Record("wrong case", &lowercase, &hcl);
    ReactionCassette first = Record("first", &naohCopy, &hcl);
    ReactionCassette second = Record("second", &naoh, &hcl);
    controller->reactions = {&wrongCase, &first, &second};
    controller->dropper = &naoh;
    controller->mainReactant = &hcl;
    controller->FindReactionCard();
    EXPECT_EQ(controller->activeRxn, &first);

    controller->reactions.clear();
    controller->FindReactionCard();
    EXPECT_EQ(controller->activeRxn, &nil);

    controller->reactions = {&first};
    controller->dropper = &hcl;  // the pair the other way round is another pair
    controller->mainReactant = &naoh;
    controller->FindReactionCard();
    EXPECT_EQ(controller->activeRxn, &nil);
}

TEST_F(ControllerTest, StartAmountsFollowVolumeDensityMolarMassAndConcentration) {
    LiquidSol hcl = Chemical("HCl", "Acid", 1.18f, 36.46f, 0.36f, 0.9f);
    LiquidSol naoh = Chemical("NaOH", "Base", 2.13f, 40.0f);
    controller->mainReactant = &hcl;
    controller->dropper = &naoh;
    controller->concentration = 0.2f;
    liquid->fillAmount = 0.5f;  // 150 ml
    resizer->volume = 10.0f;
    controller->FindReactantQuantities();

    EXPECT_FLOAT_EQ(controller->BeakerVolume(), 150.0f);
    EXPECT_NEAR(controller->dropperStartAmount, 10.0f * 2.13f / 40.0f, 1e-6f);
    float t = (0.2f - 0.05f) / (0.36f - 0.05f);
    EXPECT_NEAR(controller->concentrationT, t, 1e-6f);
    float relativeDensity = 1.0f + (1.18f - 1.0f) * t;
    EXPECT_NEAR(controller->relativeDencity, relativeDensity, 1e-6f);
    EXPECT_NEAR(controller->mainReactanStartAmount, 0.9f * 0.2f * relativeDensity * 150.0f / 36.46f, 1e-5f);
    EXPECT_NEAR(controller->solventStartAmount, 0.2f * 1.18f * 150.0f / 36.46f, 1e-5f);
}

struct PhCase {
    const char* category;
    float startMoles;  // reached by choosing the molar mass
    float expectedPh;
};

TEST_F(ControllerTest, PreReactionPhIsDrawnTowardTheEndOfTheScaleByTheAmount) {
    const PhCase cases[] = {
        {"Acid", 0.1f, 6.3f}, {"Acid2", 1.0f, 0.0f},  {"Acid", 3.0f, 0.0f}, {"Base", 0.5f, 10.5f},
        {"Base2", 2.0f, 14.0f}, {"Water", 5.0f, 7.0f}, {"SaltSol", 0.5f, 7.0f}, {"Plasma", 0.5f, 7.0f},
    };
    for (const PhCase& c : cases) {
        // 1 g of solute in the beaker: concentration 1, density 1, 50 ml is 50 g.
        LiquidSol beaker = Chemical("X", c.category, 1.0f, 50.0f / c.startMoles);
        controller->mainReactant = &beaker;
        controller->concentration = 1.0f;
        liquid->fillAmount = 0.0f;
        controller->CalculatePreReactionPh();
        EXPECT_NEAR(controller->mainReactanStartAmount, c.startMoles, 1e-4f) << c.category;
        EXPECT_NEAR(controller->pH, c.expectedPh, 1e-4f) << c.category << " " << c.startMoles;
    }
}

TEST_F(ControllerTest, ConcentrationPositionNeverFallsBelowFivePercent) {
    LiquidSol acid = Chemical("HCl", "Acid", 1.18f, 36.46f, 0.36f);
    controller->mainReactant = &acid;
    controller->concentration = 0.01f;
    controller->CalculatePreReactionPh();
    EXPECT_FLOAT_EQ(controller->concentrationT, 0.05f);
}

TEST_F(ControllerTest, QuantitySliderSetsConcentrationUntilADropperChemicalIsChosen) {
    LiquidSol acid = Chemical("HCl", "Acid", 1.18f, 36.46f, 0.36f);
    controller->CalculateConcentration(0.5f);  // no beaker chemical: nothing happens
    EXPECT_FLOAT_EQ(controller->concentration, 0.0f);

    controller->mainReactant = &acid;
    controller->CalculateConcentration(0.0f);  // full beaker
    EXPECT_FLOAT_EQ(controller->concentration, 0.05f);
    EXPECT_FLOAT_EQ(controller->concentrationLimiter, 0.05f);
    controller->CalculateConcentration(0.5f);
    EXPECT_NEAR(controller->concentration, 0.05f + (0.36f - 0.05f) * 0.7f, 1e-6f);
    EXPECT_NEAR(controller->concentrationRatio, controller->concentration / 0.36f, 1e-6f);
    controller->CalculateConcentration(0.8f);  // saturates past input 1/1.4
    EXPECT_FLOAT_EQ(controller->concentration, 0.36f);
    EXPECT_FLOAT_EQ(controller->concentrationRatio, 1.0f);

    LiquidSol base = Chemical("NaOH", "Base", 2.13f, 40.0f);
    controller->dropper = &base;
    controller->CalculateConcentration(0.0f);
    EXPECT_FLOAT_EQ(controller->concentration, 0.36f);
}

TEST_F(ControllerTest, AWeakStockIsNeverMadeStrongerThanItsBottle) {
    LiquidSol limewater = Chemical("Ca(OH)2", "Base", 1.0f, 74.09f, 0.0017f);
    controller->mainReactant = &limewater;
    for (float input : {0.0f, 0.3f, 1.0f}) {
        controller->CalculateConcentration(input);
        EXPECT_NEAR(controller->concentration, 0.0017f, 1e-7f) << input;
        EXPECT_NEAR(controller->concentrationRatio, 1.0f, 1e-5f) << input;
    }
}

TEST_F(ControllerTest, ZeroMolarMassGivesNoAmountRatherThanInfinity) {
    LiquidSol broken = Chemical("X", "Acid", 1.0f, 0.0f);
    controller->mainReactant = &broken;
    controller->dropper = &broken;
    controller->concentration = 1.0f;
    controller->FindReactantQuantities();
    EXPECT_EQ(controller->dropperStartAmount, 0.0f);
    EXPECT_EQ(controller->mainReactanStartAmount, 0.0f);
    EXPECT_EQ(controller->pH, 7.0f);
}

}  // namespace
}  // namespace bench
