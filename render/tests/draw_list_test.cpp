// Draw order: opaque first, floor decals before transparent things, transparent things far
// to near, glass around what it holds, particle effects among them, and what is left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/particles.h"
#include "common/world.h"
#include "render/draw_list.h"

namespace bench::render {
namespace {

class DrawListTest : public ::testing::Test {
protected:
    MeshRenderer* Add(const char* name, const char* mesh, Material* material, Vec3 at) {
        GameObject* o = world.CreateObject(name);
        o->transform.localPosition = at;
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material = material;
        return r;
    }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const DrawItem& i : list.transparent()) {
            std::string n = i.renderer ? i.renderer->gameObject()->name : "effect" + std::to_string(i.effect);
            if (i.faces == Faces::Back) n += ".back";
            names.push_back(n);
        }
        return names;
    }
    World world;
    DrawList list;
    CameraView camera;  // at z = -1.6 looking along +z
    Material glass{"Glass", "Glass"}, liquid{"Liquid", "Liquid"}, plain{"Plain", "Standard"};
    Material shadow{"Shadow", "Shadow"}, mystery{"Mystery", "NoSuchShader"};
};

TEST_F(DrawListTest, GlassWrapsItsLiquidAndDecalsGoFirst) {
    Add("Beaker", "Beaker", &glass, {0, 0, 0});
    Add("Liquid", "Liquid", &liquid, {0, 0, 0});
    Add("Shadow", "Disc", &shadow, {0, 0, -0.5f});
    Add("Bench", "Box", &plain, {0, -0.5f, 0});
    list.Build(world, camera, {{0, 0.6f, 0}});  // above the liquid, inside the glass
    ASSERT_EQ(list.opaque().size(), 1u);
    EXPECT_EQ(list.opaque()[0].renderer->gameObject()->name, "Bench");
    EXPECT_EQ(Order(), (std::vector<std::string>{"Shadow", "Beaker.back", "Liquid", "effect0", "Beaker"}));
}

TEST_F(DrawListTest, TransparentThingsSortFarToNear) {
    Add("Near", "Sphere", &liquid, {0, 0, -1.0f});
    Add("Far", "Sphere", &liquid, {0, 0, 2.0f});
    Add("Middle", "Sphere", &liquid, {0.5f, 0, 0.5f});
    list.Build(world, camera, {});
    EXPECT_EQ(Order(), (std::vector<std::string>{"Far", "Middle", "Near"}));
}

TEST_F(DrawListTest, HiddenUnknownAndEffectRenderersAreLeftOut) {
    Add("Hidden", "Box", &plain, {})->gameObject()->SetActive(false);
    Add("Off", "Box", &plain, {})->rendererEnabled = false;
    Add("NoMesh", "Teapot", &plain, {});
    MeshRenderer* look = Add("Steam", "Bubble", &liquid, {});
    look->gameObject()->AddComponent<ParticleEffect>();
    list.Build(world, camera, {});
    EXPECT_TRUE(list.opaque().empty());
    EXPECT_TRUE(list.transparent().empty());
}

TEST_F(DrawListTest, UnknownShaderDrawsAsStandard) {
    Add("Odd", "Box", &mystery, {});
    Add("Bare", "Box", nullptr, {});
    list.Build(world, camera, {});
    ASSERT_EQ(list.opaque().size(), 2u);
    for (const DrawItem& i : list.opaque()) EXPECT_EQ(i.spec->kind, ProgramKind::Standard);
}

TEST_F(DrawListTest, TheTaggedCameraGivesTheView) {
    EXPECT_FALSE(FindCamera(world).found);
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {1, 2, 3};
    CameraView view = FindCamera(world);
    EXPECT_TRUE(view.found);
    EXPECT_EQ(view.position, (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace bench::render
