// Equation slots: order of use, progress forwarding, the slide-in and the reset.
#include <gtest/gtest.h>

#include "common/world.h"
#include "reactions/reaction_controller.h"
#include "reactions/reactant_sim.h"
#include "screens/progress_bar.h"

namespace bench {
namespace {

struct SlotsTest : ::testing::Test {
    static constexpr int kSlots = 3;
    World world;
    ReactionController* controller = nullptr;
    ProgressBar* progressBar = nullptr;
    ReactionEquationPopper* slots[kSlots] = {};
    Image* completions[kSlots] = {};
    Image* completionBackdrops[kSlots] = {};
    Sprite a{"a", "", "A -> B"}, b{"b", "", "B -> C"}, c{"c", "", "C -> D"}, d{"d", "", "D -> E"};

    void SetUp() override {
        controller = world.CreateObject("controller")->AddComponent<ReactionController>();
        progressBar = world.CreateObject("progress")->AddComponent<ProgressBar>();
        for (int i = 0; i < kSlots; ++i) {
            GameObject* slot = world.CreateObject("slot");
            slots[i] = slot->AddComponent<ReactionEquationPopper>();
            slots[i]->equation = world.CreateObject("equation", slot)->AddComponent<Image>();
            slots[i]->bg = world.CreateObject("bg", slot)->AddComponent<Image>();
            slots[i]->progressBar = world.CreateObject("bar", slot)->AddComponent<Image>();
            slots[i]->fillIncurve = AnimationCurve::Linear(0, 0, 1, 1);
            slots[i]->ResetValues();
            completions[i] = world.CreateObject("done")->AddComponent<Image>();
            completionBackdrops[i] = world.CreateObject("done bg")->AddComponent<Image>();
            controller->equations.push_back(slots[i]);
            controller->reactionEquationdsOnCompletion.push_back(completions[i]);
            controller->reactionEquationBgdsOnCompletion.push_back(completionBackdrops[i]);
        }
        world.AwakePending();
        controller->ResetPopedEquationsStart();
    }
    void StepSeconds(float seconds, float dt = 1.0f / 30.0f) {
        for (float t = 0; t < seconds; t += dt) world.Step(dt);
    }
};

TEST_F(SlotsTest, SlotsFillInOrderAndExtraRequestsAreDropped) {
    controller->ReciveEquationPopRequest(&a);
    controller->ReciveEquationPopRequest(&b);
    controller->ReciveEquationPopRequest(&c);
    controller->ReciveEquationPopRequest(&d);
    EXPECT_EQ(controller->usedSlot, kSlots);
    EXPECT_EQ(slots[0]->equation->sprite, &a);
    EXPECT_EQ(slots[2]->equation->sprite, &c);
    EXPECT_EQ(completions[1]->sprite, &b);
    EXPECT_EQ(completions[1]->color, Color::White());
    EXPECT_EQ(completionBackdrops[2]->color, Color::White());
}

TEST_F(SlotsTest, SlideInTakesHalfASecondOfRealTimeWhateverTheTimeScale) {
    world.clock.timeScale = 16.0f;
    controller->ReciveEquationPopRequest(&a);
    EXPECT_TRUE(slots[0]->popped);
    StepSeconds(0.25f);
    EXPECT_GT(slots[0]->bg->fillAmount, 0.3f);
    EXPECT_LT(slots[0]->bg->fillAmount, 0.7f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(slots[0]->bg->fillAmount, 1.0f);
}

TEST_F(SlotsTest, ProgressReachesEverySlotShowingTheSpriteOnceItSlidesIn) {
    controller->ReciveEquationPopRequest(&a);
    controller->ReciveEquationPopRequest(&a);
    // The pop starts the slide at fill 0: progress sent now does not show yet.
    controller->ReactionEquationProgressUpdater(&a, 0.4f);
    EXPECT_FLOAT_EQ(slots[0]->progressBar->fillAmount, 0.0f);
    StepSeconds(0.2f);
    controller->ReactionEquationProgressUpdater(&a, 0.4f);
    controller->ReactionEquationProgressUpdater(&b, 0.9f);  // in no slot: changes nothing
    EXPECT_FLOAT_EQ(slots[0]->progressBar->fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(slots[1]->progressBar->fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(slots[2]->progressBar->fillAmount, 0.0f);
}

TEST_F(SlotsTest, ResetEmptiesSlotsHidesTheSummaryAndZeroesTheProgressBar) {
    controller->ReciveEquationPopRequest(&a);
    StepSeconds(0.6f);
    progressBar->UpdateProgress(0.7f);
    controller->ResetPopedEquationsStart();
    EXPECT_EQ(controller->usedSlot, 0);
    EXPECT_EQ(slots[0]->equation->sprite, nullptr);
    EXPECT_FALSE(slots[0]->popped);
    EXPECT_FLOAT_EQ(slots[0]->bg->fillAmount, 0.0f);
    EXPECT_EQ(completions[0]->color, (Color{1, 1, 1, 0}));
    EXPECT_FLOAT_EQ(progressBar->progress, 0.0f);
    controller->ReciveEquationPopRequest(&b);  // slots are reused after a reset
    EXPECT_EQ(slots[0]->equation->sprite, &b);
}

TEST(ReactantSim, ConsumptionCountsTheLastFivePercentAsDone) {
    struct Case {
        float start, now, expected;
    };
    const Case cases[] = {{10, 10, 0}, {10, 6, 0.4f}, {10, 0.6f, 0.94f}, {10, 0.4f, 1}, {0, 0, 0}};
    World world;
    auto* sim = world.CreateObject("sim")->AddComponent<ReactantSim>();
    for (const Case& c : cases) {
        sim->amountInMolesInStart = c.start;
        sim->amountInMoles = c.now;
        sim->CalculateCunsumption();
        EXPECT_NEAR(sim->consumption, c.expected, 1e-5f) << c.start << " " << c.now;
    }
    sim->ResetValues();
    EXPECT_EQ(sim->consumption, 0.0f);
}

TEST(Records, AnUnauthoredReactionCapsIntensityAtOne) {
    ReactionCassette r;
    EXPECT_EQ(r.intencityOverride, 1.0f);
    EXPECT_EQ(r.unitConsuptionRate, 0.0f);
    EXPECT_EQ(r.finalLook, nullptr);
}

}  // namespace
}  // namespace bench
