// The canvas as triangles: rectangles where the elements are, fills that cut them, group
// alpha, drawing order, text with its subscripts and equations set inside their pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/world.h"
#include "render/canvas_batch.h"

namespace bench::render {
namespace {

struct Extent {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Extent ExtentOf(const std::vector<UiVertex>& v, size_t first = 0, size_t count = SIZE_MAX) {
    Extent e;
    for (size_t i = first; i < std::min(v.size(), first + count); ++i) {
        e.x0 = std::min(e.x0, v[i].x);
        e.x1 = std::max(e.x1, v[i].x);
        e.y0 = std::min(e.y0, v[i].y);
        e.y1 = std::max(e.y1, v[i].y);
    }
    return e;
}

class CanvasBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = world.CreateObject("Canvas");
        root->AddComponent<Canvas>();
    }
    Image* NewImage(GameObject* parent, CanvasRect rect) {
        GameObject* o = world.CreateObject("Image", parent);
        auto* image = o->AddComponent<Image>();
        image->rect = rect;
        return image;
    }
    World world;
    GameObject* root = nullptr;
    CanvasBatch batch{DefaultFont()};
};

struct FillCase {
    FillMethod method;
    float amount;
    Extent expected;
};

TEST_F(CanvasBatchTest, FillAmountCutsTheImage) {
    // A 200 x 100 image centred at (300, 200).
    const FillCase cases[] = {
        {FillMethod::Horizontal, 1.0f, {200, 150, 400, 250}},
        {FillMethod::Horizontal, 0.25f, {200, 150, 250, 250}},
        {FillMethod::Vertical, 0.5f, {200, 150, 400, 200}},
        {FillMethod::Radial360, 0.25f, {300, 200, 400, 250}},  // clockwise from the top
    };
    Image* image = NewImage(root, {300, 200, 200, 100});
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.amount);
        image->fillMethod = c.method;
        image->fillAmount = c.amount;
        batch.Build(world);
        ASSERT_FALSE(batch.vertices().empty());
        Extent e = ExtentOf(batch.vertices());
        EXPECT_NEAR(e.x0, c.expected.x0, 0.01f);
        EXPECT_NEAR(e.y0, c.expected.y0, 0.01f);
        EXPECT_NEAR(e.x1, c.expected.x1, 0.01f);
        EXPECT_NEAR(e.y1, c.expected.y1, 0.01f);
    }
    image->fillAmount = 0.0f;
    batch.Build(world);
    EXPECT_TRUE(batch.vertices().empty());
}

TEST_F(CanvasBatchTest, GroupsFadeEverythingUnderThem) {
    GameObject* panel = world.CreateObject("Panel", root);
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = world.CreateObject("Inner", panel);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* image = NewImage(inner, {50, 50, 10, 10});
    image->color = {1, 0, 0, 0.8f};
    batch.Build(world);
    ASSERT_EQ(batch.vertices().size(), 6u);
    EXPECT_NEAR(batch.vertices()[0].color.a, 0.2f, 1e-6f);
    EXPECT_EQ(batch.vertices()[0].color.r, 1.0f);

    panel->GetComponent<CanvasGroup>()->alpha = 0.0f;
    batch.Build(world);
    EXPECT_TRUE(batch.vertices().empty());
}

TEST_F(CanvasBatchTest, DrawingOrderFollowsSortingOrderThenTheTree) {
    GameObject* top = world.CreateObject("Top");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    NewImage(top, {0, 0, 10, 10})->color = {0, 0, 1, 1};   // drawn last
    NewImage(root, {0, 0, 10, 10})->color = {1, 0, 0, 1};  // first
    NewImage(root, {0, 0, 10, 10})->color = {0, 1, 0, 1};  // second
    GameObject* hidden = world.CreateObject("Hidden", root);
    NewImage(hidden, {0, 0, 10, 10});
    hidden->SetActive(false);
    batch.Build(world);
    const auto& v = batch.vertices();
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v[0].color.r, 1.0f);
    EXPECT_EQ(v[6].color.g, 1.0f);
    EXPECT_EQ(v[12].color.b, 1.0f);
}

TEST_F(CanvasBatchTest, ElementsFollowTheirObjectsPositionAndScale) {
    GameObject* panel = world.CreateObject("Panel", root);
    panel->transform.localPosition = {100, 50, 0};
    panel->transform.localScale = {2, 2, 1};
    NewImage(panel, {10, 0, 20, 10});
    batch.Build(world);
    Extent e = ExtentOf(batch.vertices());
    EXPECT_NEAR(e.x0, 100 + 2 * (10 - 10), 1e-4f);
    EXPECT_NEAR(e.x1, 100 + 2 * (10 + 10), 1e-4f);
    EXPECT_NEAR(e.y1 - e.y0, 20.0f, 1e-4f);
}

TEST_F(CanvasBatchTest, TextIsSetWithSmallSubscriptsInsideItsRectangle) {
    auto* text = world.CreateObject("Label", root)->AddComponent<Text>();
    text->rect = {500, 300, 400, 80};
    text->fontSize = 40.0f;
    text->text = "H2O";
    batch.Build(world);
    // Three glyphs, two triangles each, all of them glyph fills.
    ASSERT_EQ(batch.vertices().size(), 18u);
    for (const UiVertex& v : batch.vertices()) EXPECT_EQ(v.mode, static_cast<float>(UiFill::Glyph));
    Extent h = ExtentOf(batch.vertices(), 0, 6), two = ExtentOf(batch.vertices(), 6, 6);
    EXPECT_LT(two.y1 - two.y0, (h.y1 - h.y0) * 0.75f);
    EXPECT_LT(two.y0, h.y0);
    Extent all = ExtentOf(batch.vertices());
    EXPECT_NEAR((all.x0 + all.x1) * 0.5f, 500.0f, 6.0f);  // centred
    EXPECT_GT(all.y0, 300 - 40);
    EXPECT_LT(all.y1, 300 + 40);
}

TEST_F(CanvasBatchTest, AlignmentPutsTextAtTheRectanglesEdge) {
    auto* text = world.CreateObject("Label", root)->AddComponent<Text>();
    text->rect = {500, 300, 400, 80};
    text->text = "pH 7.0";
    text->alignment = TextAnchor::Left;
    batch.Build(world);
    EXPECT_NEAR(ExtentOf(batch.vertices()).x0, 300.0f, 8.0f);
    text->alignment = TextAnchor::Right;
    batch.Build(world);
    EXPECT_NEAR(ExtentOf(batch.vertices()).x1, 700.0f, 8.0f);
}

TEST_F(CanvasBatchTest, EquationPicturesAreTypesetToFitAndRevealWithTheirFill) {
    Sprite equation{"eq", "", "2Na(s) + 2H2O(l) -> 2NaOH(aq) + H2(g)"};
    Image* image = NewImage(root, {540, 900, 800, 90});
    image->sprite = &equation;
    image->color = {0.1f, 0.1f, 0.1f, 1.0f};
    batch.Build(world);
    ASSERT_GT(batch.vertices().size(), 20u * 6u);
    Extent full = ExtentOf(batch.vertices());
    EXPECT_GE(full.x0, 140.0f);
    EXPECT_LE(full.x1, 940.0f);
    EXPECT_GT(full.x1 - full.x0, 700.0f);  // fitted to the width, the longer side here
    EXPECT_EQ(batch.draws().size(), 1u);
    EXPECT_EQ(batch.draws()[0].picture, nullptr);

    image->fillAmount = 0.5f;
    batch.Build(world);
    EXPECT_LE(ExtentOf(batch.vertices()).x1, 540.0f + 1e-3f);
}

TEST_F(CanvasBatchTest, PicturesThatCannotBeShownAreDrawnAsColour) {
    Sprite picture{"flask", "pictures/flask.png", ""};
    NewImage(root, {0, 0, 10, 10})->sprite = &picture;
    batch.Build(world);
    ASSERT_EQ(batch.draws().size(), 1u);
    EXPECT_EQ(batch.draws()[0].picture, &picture);
    batch.SetPictureMissing([](const Sprite*, void*) { return true; }, nullptr);
    batch.Build(world);
    EXPECT_EQ(batch.draws()[0].picture, nullptr);
    EXPECT_EQ(batch.vertices()[0].mode, static_cast<float>(UiFill::Solid));
}

}  // namespace
}  // namespace bench::render
