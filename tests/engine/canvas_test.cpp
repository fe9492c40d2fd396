// The canvas: which element a touch lands on, how canvas groups fade, lock and let touches
// through, button clicks, touch areas that follow a drag, and scaling to the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/input.h"
#include "common/world.h"

namespace bench {
namespace {

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(1080, 1920);
    }

    // A 100 x 100 element centred at (x, y).
    GameObject* Panel(const char* name, float x, float y, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent);
        o->transform.SetPosition({x, y, 0});
        o->AddComponent<Image>();
        return o;
    }
    static Image* ImageOf(GameObject* panel) {
        Image* image = panel->GetComponent<Image>();
        if (!image) std::abort();  // every panel is made with one
        return image;
    }
    Button* AddButton(GameObject* o, std::string label) {
        auto* b = o->AddComponent<Button>();
        b->onClick.push_back([this, label] { clicks.push_back(label); });
        return b;
    }
    const char* HitName(Vec2 p) {
        CanvasHit hit = UI::Raycast(world, p);
        return hit.object ? hit.object->name.c_str() : "";
    }
    void Tap(Vec2 p, int finger = 0) {
        Input::InjectTouch(finger, TouchPhase::Began, p);
        Input::InjectTouch(finger, TouchPhase::Ended, p);
        world.Step(0.02f);
    }

    World world;
    std::vector<std::string> clicks;
};

TEST_F(CanvasTest, TouchesLandOnTheTopmostTarget) {
    GameObject* back = Panel("back", 100, 100);
    Panel("front", 120, 100);
    GameObject* child = Panel("child", 40, 100, back);  // a child lies above its parent...
    EXPECT_STREQ(HitName({110, 100}), "front");            // ...but below a later sibling
    EXPECT_STREQ(HitName({45, 100}), "child");
    EXPECT_STREQ(HitName({500, 500}), "");

    GameObject* overlay = world.CreateObject("overlay");
    auto* canvas = overlay->AddComponent<Canvas>();
    canvas->sortingOrder = -1;
    Panel("under", 110, 100, overlay);
    EXPECT_STREQ(HitName({110, 100}), "front");  // a lower canvas stays below
    canvas->sortingOrder = 1;
    EXPECT_STREQ(HitName({110, 100}), "under");

    ImageOf(child)->raycastTarget = false;
    EXPECT_STREQ(HitName({30, 100}), "");
    EXPECT_STREQ(HitName({55, 100}), "back");
    back->SetActive(false);
    EXPECT_STREQ(HitName({55, 100}), "");
}

TEST_F(CanvasTest, RectanglesFollowTheirObjectAndItsScale) {
    GameObject* parent = world.CreateObject("parent");
    parent->transform.localPosition = {500, 500, 0};
    parent->transform.localScale = {2, 2, 1};
    GameObject* icon = Panel("icon", 0, 0, parent);
    icon->transform.localPosition = {50, 0, 0};  // 100 px right of the parent on screen
    Image* image = ImageOf(icon);
    image->rect = {10, 0, 20, 20};
    CanvasRect r = UI::ScreenRect(*image, image->rect);
    EXPECT_FLOAT_EQ(r.x, 620);
    EXPECT_FLOAT_EQ(r.width, 40);
    EXPECT_STREQ(HitName({639, 519}), "icon");
    EXPECT_STREQ(HitName({641, 500}), "");
}

TEST_F(CanvasTest, CanvasGroupsPassTouchesThroughOrLockWhatTheyHold) {
    GameObject* below = Panel("below", 100, 100);
    AddButton(below, "below");
    GameObject* page = world.CreateObject("page");
    auto* group = page->AddComponent<CanvasGroup>();
    GameObject* inner = world.CreateObject("inner", page);
    GameObject* top = Panel("top", 100, 100, inner);
    Button* clickTop = AddButton(top, "top");

    EXPECT_TRUE(UI::Tap(world, {100, 100}));
    group->interactable = false;  // still takes the touch, but clicks nothing
    EXPECT_FALSE(UI::Tap(world, {100, 100}));
    group->blocksRaycasts = false;  // now touches fall through to what lies below
    EXPECT_TRUE(UI::Tap(world, {100, 100}));
    group->SetEnabled(false);  // a disabled group has no say
    EXPECT_TRUE(UI::Tap(world, {100, 100}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"top", "below", "top"}));

    group->SetEnabled(true);
    group->alpha = 0.5f;
    inner->AddComponent<CanvasGroup>()->alpha = 0.4f;
    EXPECT_FLOAT_EQ(UI::GroupAlpha(top), 0.2f);
    EXPECT_FALSE(UI::GroupsInteractable(top));
    clickTop->Click();  // a direct click obeys the groups as well
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(CanvasTest, AButtonClicksOnlyWhenReleasedOverItself) {
    AddButton(Panel("a", 100, 100), "a");
    AddButton(Panel("b", 300, 100), "b");
    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    Input::InjectTouch(0, TouchPhase::Moved, {300, 100});
    Input::InjectTouch(0, TouchPhase::Ended, {300, 100});
    world.Step(0.02f);
    EXPECT_TRUE(clicks.empty());
    Tap({300, 100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
}

TEST_F(CanvasTest, ATouchAreaFollowsItsPressEvenOutsideUntilRelease) {
    GameObject* slider = Panel("slider", 100, 100);
    auto* area = slider->AddComponent<PointerEvents>();
    std::vector<std::string> calls;
    auto record = [&](const char* what) {
        return [&calls, what] {
            Vec2 p = Input::pointerPosition();
            calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)));
        };
    };
    area->onPointerDown.push_back(record("down"));
    area->onDrag.push_back(record("drag"));
    area->onPointerUp.push_back(record("up"));
    Panel("handle", 100, 100, slider);  // presses on a child reach the area

    Input::InjectTouch(0, TouchPhase::Began, {90, 100});
    Input::InjectTouch(0, TouchPhase::Moved, {400, 100});
    world.Step(0.02f);
    Input::InjectTouch(0, TouchPhase::Ended, {800, 100});
    world.Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"down 90", "drag 400", "up 800"}));

    calls.clear();
    Input::InjectTouch(1, TouchPhase::Began, {500, 500});  // pressed elsewhere: not ours
    Input::InjectTouch(1, TouchPhase::Moved, {100, 100});
    Input::InjectTouch(1, TouchPhase::Ended, {100, 100});
    world.Step(0.02f);
    EXPECT_TRUE(calls.empty());

    slider->AddComponent<CanvasGroup>()->interactable = false;
    Tap({100, 100});
    EXPECT_TRUE(calls.empty());
}

TEST_F(CanvasTest, AHandlerThatDestroysItsAreaEndsTheGestureQuietly) {
    GameObject* slider = Panel("slider", 100, 100);
    auto* area = slider->AddComponent<PointerEvents>();
    int drags = 0;
    area->onPointerDown.push_back([&] { world.Destroy(slider); });
    area->onDrag.push_back([&] { ++drags; });
    area->onPointerDown.push_back([&] { area->onPointerDown.push_back([] {}); });  // grows while firing
    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    world.Step(0.02f);
    Input::InjectTouch(0, TouchPhase::Moved, {120, 100});
    Input::InjectTouch(0, TouchPhase::Ended, {120, 100});
    world.Step(0.02f);
    EXPECT_EQ(drags, 0);
}

TEST_F(CanvasTest, ADragWhoseAreaWasDestroyedNeverReachesALaterArea) {
    GameObject* old = Panel("old", 100, 100);
    old->AddComponent<PointerEvents>();
    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    world.Step(0.02f);
    world.Destroy(old);
    world.Step(0.02f);
    // New objects often take the freed address; the press must not follow it there.
    int drags = 0;
    for (int i = 0; i < 8; ++i) {
        GameObject* fresh = Panel("fresh", 100, 100);
        fresh->AddComponent<PointerEvents>()->onDrag.push_back([&] { ++drags; });
    }
    Input::InjectTouch(0, TouchPhase::Moved, {110, 100});
    world.Step(0.02f);
    EXPECT_EQ(drags, 0);
}

TEST_F(CanvasTest, FillAmountIsHeldInZeroToOne) {
    Image image;
    const float writes[] = {0.25f, 1.7f, -0.5f, std::nanf("")};
    const float reads[] = {0.25f, 1.0f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        image.fillAmount = writes[i];
        EXPECT_EQ(static_cast<float>(image.fillAmount), reads[i]) << writes[i];
    }
    image.fillAmount = 0.9f;
    image.fillAmount += 0.5f;
    EXPECT_EQ(static_cast<float>(image.fillAmount), 1.0f);
}

TEST_F(CanvasTest, ACanvasScalesItsReferenceResolutionToTheScreen) {
    GameObject* root = world.CreateObject("canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->scaleWithScreen = true;
    GameObject* corner = Panel("corner", 0, 0, root);
    corner->transform.localPosition = {1030, 1870, 0};  // top right of 1080 x 1920

    Screen::SetSize(540, 960);
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(root->transform.localScale.x, 0.5f);
    EXPECT_STREQ(HitName({515, 935}), "corner");

    Screen::SetSize(1920, 1080);  // landscape: halfway between matching width and height
    world.Step(0.02f);
    EXPECT_NEAR(root->transform.localScale.x, 1.0f, 1e-5f);
    EXPECT_NEAR(root->transform.localPosition.x, 420.0f, 1e-3f);
    Screen::SetSize(0, -5);  // ignored
    EXPECT_EQ(Screen::width(), 1920);
}

}  // namespace
}  // namespace bench
