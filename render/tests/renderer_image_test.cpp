// Real frames, drawn offscreen with OpenGL ES (Mesa's llvmpipe): the still-life bench
// matches its reference image within a tolerance, and the liquid's pixels take the colour
// its material holds. BENCH_UPDATE_REFERENCES=1 rewrites the reference after a deliberate
// change of look; look at the new image before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "common/canvas.h"
#include "common/world.h"
#include "lab/bench_scene.h"
#include "render/image_io.h"
#include "render/offscreen.h"
#include "render/renderer.h"

namespace bench::render {
namespace {

constexpr int kWidth = 360, kHeight = 480;

class RendererImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context = OffscreenContext::Create(kWidth, kHeight, error);
        ASSERT_TRUE(context) << error;
        ASSERT_TRUE(renderer.Init(RenderSettings{}, error)) << error;
        Screen::SetSize(kWidth, kHeight);
        scene = std::make_unique<BenchScene>(world, nullptr);
    }
    Image8 Draw(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Step(1.0f / 30.0f);
            renderer.Simulate(world);
        }
        context->Bind();
        renderer.Render(world, kWidth, kHeight);
        return context->Read();
    }
    // The colour in the middle of the liquid column, seen through the glass.
    const uint8_t* LiquidPixel(const Image8& image) {
        Vec2 p;
        const Vec3 middle = scene->liquidColumn->transform.TransformPoint({0.0f, 0.3f, -0.8f});
        EXPECT_TRUE(renderer.WorldToScreen(middle, p));
        const int x = static_cast<int>(p.x), y = kHeight - 1 - static_cast<int>(p.y);
        return &image.pixels[static_cast<size_t>((y * kWidth + x) * 4)];
    }
    std::unique_ptr<OffscreenContext> context;
    Renderer renderer;
    World world;
    std::unique_ptr<BenchScene> scene;
};

TEST_F(RendererImageTest, StillLifeMatchesItsReference) {
    Image8 image = Draw(10);
    const std::string reference = std::string(BENCH_SOURCE_DIR) + "/render/tests/reference/still_life.png";
    const std::string actual = std::string(BENCH_SOURCE_DIR) + "/build/still_life.actual.png";
    std::string error;
    if (std::getenv("BENCH_UPDATE_REFERENCES")) {
        ASSERT_TRUE(WritePng(reference, image, error)) << error;
    }
    Image8 expected;
    ASSERT_TRUE(ReadPng(reference, expected, error)) << error << " (BENCH_UPDATE_REFERENCES=1 writes it)";
    ImageDifference d = Compare(image, expected, 24);
    if (d.differingShare > 0.01) WritePng(actual, image, error);
    EXPECT_TRUE(d.sameSize);
    EXPECT_LT(d.meanAbsolute, 2.0) << "see " << actual;
    EXPECT_LT(d.differingShare, 0.01) << "see " << actual;
}

struct TintCase {
    const char* name;
    Color color;
    int strongest;  // channel index that must lead
};

TEST_F(RendererImageTest, LiquidPixelsTakeTheMaterialsColour) {
    const TintCase cases[] = {
        {"red", {0.9f, 0.1f, 0.1f, 1.0f}, 0}, {"green", {0.1f, 0.85f, 0.2f, 1.0f}, 1}, {"blue", {0.1f, 0.2f, 0.95f, 1.0f}, 2}};
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.name);
        scene->liquidMaterial->SetColor("_Color", c.color);
        scene->liquidMaterial->SetFloat("_Opacity", 0.9f);
        Image8 image = Draw(1);
        const uint8_t* px = LiquidPixel(image);
        for (int k = 0; k < 3; ++k) {
            if (k == c.strongest) continue;
            EXPECT_GT(px[c.strongest], px[k] + 40) << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
        }
    }
}

TEST_F(RendererImageTest, AnEmptyBeakerShowsNoLiquid) {
    scene->liquidMaterial->SetColor("_Color", {0.9f, 0.1f, 0.1f, 1.0f});
    scene->liquidMaterial->SetFloat("_Opacity", 0.9f);
    scene->liquidMaterial->SetFloat("_Level", -0.018f);
    const uint8_t* px = LiquidPixel(Draw(1));
    EXPECT_LT(px[0], px[2] + 40);  // the blue-grey backdrop through clear glass, no red
}

}  // namespace
}  // namespace bench::render
