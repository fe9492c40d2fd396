// Whole experiments on the real components: the same inputs give the same timeline, and
// the experiment settings reach the bench.
#include <gtest/gtest.h>

#include <cstring>

#include "lab/experiment.h"
#include "reactions/content/catalogue_loader.h"

namespace bench {
namespace {

struct ExperimentTest : ::testing::Test {
    void SetUp() override {
        std::vector<ContentProblem> problems;
        ASSERT_TRUE(LoadCatalogue(std::string(BENCH_SOURCE_DIR) + "/content", catalogue, problems));
        acid = catalogue.FindChemical("HCl");
        base = catalogue.FindChemical("NaOH");
        ASSERT_TRUE(acid && base);
    }
    Catalogue catalogue;
    const LiquidSol* acid = nullptr;
    const LiquidSol* base = nullptr;
};

// Bit-for-bit comparison: determinism means equal, not close.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(ExperimentTest, TheSameInputsGiveTheSameTimeline) {
    ExperimentSetup setup;
    setup.fill = 0.4f;
    setup.addMl = 120.0f;
    setup.addRate = 8.0f;
    setup.timeScale = 2.0f;
    ExperimentOutcome a = RunExperiment(catalogue, *acid, *base, setup);
    ExperimentOutcome b = RunExperiment(catalogue, *acid, *base, setup);
    ASSERT_EQ(a.samples.size(), b.samples.size());
    for (size_t i = 0; i < a.samples.size(); ++i) {
        EXPECT_TRUE(SameBits(a.samples[i].pH, b.samples[i].pH)) << i;
        EXPECT_TRUE(SameBits(a.samples[i].progress, b.samples[i].progress)) << i;
        EXPECT_TRUE(SameBits(a.samples[i].color.r, b.samples[i].color.r)) << i;
        EXPECT_TRUE(SameBits(a.samples[i].color.a, b.samples[i].color.a)) << i;
    }
    EXPECT_EQ(a.page, 12);
    EXPECT_TRUE(SameBits(a.seconds, b.seconds));
}

TEST_F(ExperimentTest, TheTimeSliderSpeedsTheReactionUpAndTheHeatDoesNotSlowIt) {
    ExperimentSetup setup;
    setup.addMl = 200.0f;
    setup.addRate = 40.0f;  // base always in hand: the neutralisation sets the pace
    ExperimentOutcome normal = RunExperiment(catalogue, *acid, *base, setup);
    setup.timeScale = 4.0f;
    ExperimentOutcome fast = RunExperiment(catalogue, *acid, *base, setup);
    ASSERT_EQ(normal.page, 12);
    ASSERT_EQ(fast.page, 12);
    // Both end with the same one real second before the page; the reaction itself is 4x faster.
    EXPECT_NEAR(fast.seconds - 1.0f, (normal.seconds - 1.0f) / 4.0f, 0.5f);
    setup.timeScale = 1.0f;
    setup.temperature = 1000.0f;
    ExperimentOutcome hot = RunExperiment(catalogue, *acid, *base, setup);
    EXPECT_LE(hot.seconds, normal.seconds + 1e-3f);
}

TEST_F(ExperimentTest, APairWithoutARecordEndsOnTheNoReactionPage) {
    const LiquidSol* water = catalogue.FindChemical("Water");
    ASSERT_NE(water, nullptr);
    ExperimentSetup setup;
    setup.maxSeconds = 30.0f;
    ExperimentOutcome out = RunExperiment(catalogue, *water, *water, setup);
    EXPECT_EQ(out.page, 17);
    EXPECT_EQ(out.reactionScript, catalogue.nilReaction->reactionScript);
    EXPECT_TRUE(out.equations.empty());
}

}  // namespace
}  // namespace bench
