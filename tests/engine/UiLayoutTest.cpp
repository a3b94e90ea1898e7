/*
 * Builds small UI trees under one canvas and checks where rects land, which graphic a point hits,
 * and how buttons and triggers answer the pointer. The fixture gives each test a fresh world with
 * a 1080x2280 screen, at which one UI unit is one pixel, so expected numbers can be worked out by
 * hand. Tests that change the resolution refresh the canvas before reading sizes. Pointer tests
 * feed an event and then step the world, because the UI reacts during a step.
 */
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiRaycaster.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Base setup runs first, then the screen and input are reset, so nothing a previous test set there
// carries over into the layout or pointer state.
class UiTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Screen::SetResolution(1080, 2280, false);
        Screen::SetSimulatedInsets(0, 0, 0, 0);
        Input::Reset();
        canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->Refresh();
        root = static_cast<RectTransform*>(canvasObject->GetTransform());
    }
    // The downcast holds because CreateWith<RectTransform> gives the object a RectTransform as its
    // transform.
    RectTransform* Make(const std::string& name, Transform* parent) {
        return static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>(name, parent)->GetTransform());
    }
    // Feeds the event and runs one frame, so the effect can be checked as soon as this returns.
    void Press(const Vector2& at) {
        Input::FeedPointerDown(at);
        Step();
    }
    void Release(const Vector2& at) {
        Input::FeedPointerUp(at);
        Step();
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};

TEST_F(UiTest, AnchorsPivotAndSizeDeltaPlaceTheRect) {
    RectTransform* panel = Make("Panel", root);
    panel->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is added to the parent's size: 1080 - 100 = 980 wide
    // and 2280 - 200 = 2080 high. The rect is measured from the centred pivot, so it starts at
    // (-490, -1040).
    panel->SetSizeDelta({-100, -200}); // 50 and 100 margins
    EXPECT_EQ(panel->GetRect(), (Rect{-490, -1040, 980, 2080}));

    RectTransform* corner = Make("Corner", panel);
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({200, 100});
    // Anchor and pivot are both top-right, so the offset runs from the panel's corner to this
    // rect's own corner: (1030 - 10, 2180 - 20) = (1020, 2160). Taking off the 200x100 size gives
    // (820, 2060) for the bottom-left, which is c[0].
    corner->SetAnchoredPosition({-10, -20});
    Vector3 c[4];
    corner->GetWorldCorners(c);
    // Canvas is 1080x2280 at scale 1; panel top-right is (1030, 2180).
    EXPECT_FLOAT_EQ(c[2].x, 1020);
    EXPECT_FLOAT_EQ(c[2].y, 2160);
    EXPECT_FLOAT_EQ(c[0].x, 820);
    EXPECT_FLOAT_EQ(c[0].y, 2060);

    // The anchored position is kept when the parent is resized; the corner follows.
    panel->SetSizeDelta({-300, -200});
    // The panel is now 780 wide around x = 540, so its right edge is at 930 and the corner sits 10
    // to the left of it.
    corner->GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[2].x, 920);
    EXPECT_EQ(corner->GetAnchoredPosition(), Vector2(-10, -20));

    // Resizing along one axis keeps the stretch anchors.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(panel->GetRect().width, 500);
    // The delta is what must be added to the parent's width to reach the wanted size: 500 - 1080 =
    // -580.
    EXPECT_FLOAT_EQ(panel->GetSizeDelta().x, -580);
    EXPECT_EQ(panel->GetAnchorMax(), Vector2(1, 1));
}

TEST_F(UiTest, CanvasScalesFromTheReferenceResolutionAndFollowsTheScreen) {
    Screen::SetResolution(540, 1140, false);
    canvas->Refresh();
    // 540 / 1080 = 0.5. The root keeps its size of 1080x2280 in UI units, and only the scale
    // shrinks.
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(root->GetRect().width, 1080);
    EXPECT_FLOAT_EQ(root->GetRect().height, 2280);

    RectTransform* box = Make("Box", root);
    box->SetAnchors({0, 0}, {0, 0});
    box->SetPivot({0, 0});
    box->SetSizeDelta({100, 100});
    Vector3 c[4];
    box->GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[2].x, 50); // 100 UI units = 50 pixels

    // Wider screen, matching height: scale from the height.
    canvas->matchWidthOrHeight = 1;
    Screen::SetResolution(1000, 1140, false);
    canvas->Refresh();
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(root->GetRect().width, 2000);
}

TEST_F(UiTest, LocalPositionWritesAndReparentingKeepTheLayoutConsistent) {
    RectTransform* a = Make("A", root);
    a->SetAnchoredPosition({10, 20});
    // A tween or script writing the local position moves the anchored position with it.
    a->SetLocalPosition({15, 25, 0});
    EXPECT_EQ(a->GetAnchoredPosition(), Vector2(15, 25));
    // Layout derives the local position from the anchored one, so a write that had not reached the
    // anchored position would snap back to (10, 20) here.
    root->ApplyLayout();
    EXPECT_EQ(Vector2(a->GetLocalPosition()), Vector2(15, 25));

    // Instantiated copies keep their anchored position under a parent of another size.
    RectTransform* holder = Make("Holder", root);
    holder->SetSizeDelta({400, 400});
    RectTransform* item = Make("Item", holder);
    item->SetAnchors({0, 1}, {0, 1});
    item->SetAnchoredPosition({5, -5});
    RectTransform* other = Make("Other", root);
    other->SetSizeDelta({200, 200});
    GameObject* copy = GameObject::Instantiate(item->GetGameObject(), other);
    auto* copyRect = static_cast<RectTransform*>(copy->GetTransform());
    copyRect->ApplyLayoutFromRoot();
    EXPECT_EQ(copyRect->GetAnchoredPosition(), Vector2(5, -5));
    // The top-left anchor of a 200x200 parent is at (-100, 100) from its centre, and adding (5,
    // -5) gives (-95, 95). Under the 400x400 holder the same offset would give (-195, 195).
    EXPECT_EQ(Vector2(copyRect->GetLocalPosition()), Vector2(-95, 95));
}

TEST_F(UiTest, ScreenPointToLocalPointOnOverlayCanvas) {
    Screen::SetResolution(540, 1140, false);
    canvas->Refresh();
    RectTransform* area = Make("Area", root);
    area->SetAnchors({0, 0}, {1, 0});
    area->SetPivot({0, 0});
    // A strip along the bottom edge, as wide as the canvas and 800 units high, which is 400 pixels
    // at this scale. That is why y = 10 is inside and y = 500 is not.
    area->SetSizeDelta({0, 800});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(area, {270, 100}, local));
    EXPECT_NEAR(local.x, 540, 1e-3); // pixels to UI units at scale 0.5, origin bottom-left
    EXPECT_NEAR(local.y, 200, 1e-3);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(area, {10, 10}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(area, {10, 500}));
}

TEST_F(UiTest, RaycastReturnsTopmostFirstAcrossCanvasesAndGroups) {
    // All images are 300x300 and centred, so they overlap at the screen centre and only the
    // drawing order and flags decide who is hit.
    auto image = [&](const std::string& name, Transform* parent) {
        RectTransform* r = Make(name, parent);
        r->SetSizeDelta({300, 300});
        return r->GetGameObject()->AddComponent<Image>();
    };
    Image* back = image("Back", root);
    Image* front = image("Front", root);
    Image* decoration = image("Decoration", root);
    // As the last sibling it would be hit first, but with this flag off it must not appear in the
    // results at all.
    decoration->raycastTarget = false;

    GameObject* popupObject = GameObject::CreateWith<RectTransform>("Popup");
    Canvas* popup = popupObject->AddComponent<Canvas>();
    popup->sortingOrder = -5;
    Image* under = image("Under", popupObject->GetTransform());

    const Vector2 center(540, 1140);
    // Within a canvas the later sibling comes first. The popup comes last because its sorting
    // order is below that of the main canvas.
    EXPECT_EQ(UiRaycaster::RaycastAll(center), (std::vector<Graphic*>{front, back, under}));

    popup->sortingOrder = 10;
    EXPECT_EQ(UiRaycaster::Raycast(center), under);

    auto* group = popupObject->AddComponent<CanvasGroup>();
    // Takes the whole popup out of hit testing although it still sorts on top, so the hit falls
    // through to the main canvas.
    group->blocksRaycasts = false;
    EXPECT_EQ(UiRaycaster::Raycast(center), front);

    front->GetGameObject()->SetActive(false);
    EXPECT_EQ(UiRaycaster::Raycast(center), back);
    EXPECT_EQ(UiRaycaster::Raycast({10, 10}), nullptr);
}

TEST_F(UiTest, ButtonClicksOnlyWhenReleasedOverItAndInteractable) {
    RectTransform* r = Make("Button", root);
    r->SetSizeDelta({200, 100});
    Image* image = r->GetGameObject()->AddComponent<Image>();
    Button* button = r->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Step();

    const Vector2 center(540, 1140);
    Press(center);
    EXPECT_TRUE(button->IsPressed());
    Step();
    EXPECT_EQ(image->GetTint(), button->pressedColor);
    Release(center);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->GetTint(), button->normalColor);

    Press(center);
    // The button covers y from 1090 to 1190, so this point is well outside. A release there must
    // not count as a click even though the press began on the button.
    Input::FeedPointerMove({540, 1400}); // dragged off
    Step();
    Release({540, 1400});
    EXPECT_EQ(clicks, 1);

    auto* group = r->GetGameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Press(center);
    Release(center);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->GetTint(), button->disabledColor);
}

TEST_F(UiTest, AButtonFollowsItsGroupsAsTheyChange) {
    RectTransform* panel = Make("Panel", root);
    RectTransform* inner = Make("Inner", panel);
    auto* button = inner->GetGameObject()->AddComponent<Button>();
    // The checks in this test run without a step between them, so a change to a group must take
    // effect at once.
    EXPECT_TRUE(button->IsInteractable());
    auto* outer = panel->GetGameObject()->AddComponent<CanvasGroup>();
    outer->interactable = false;
    EXPECT_FALSE(button->IsInteractable()) << "a group added above locks it";
    auto* own = inner->GetGameObject()->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;
    EXPECT_TRUE(button->IsInteractable()) << "its own group shields it from the ones above";
    own->ignoreParentGroups = false;
    EXPECT_FALSE(button->IsInteractable());
    GameObject* copy = GameObject::Instantiate(inner->GetGameObject(), root);
    // The copied group no longer ignores its parents, so the copy is free only because no locked
    // group lies above it.
    EXPECT_TRUE(copy->GetComponent<Button>()->IsInteractable()) << "the copy sits outside the locked panel";
    outer->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable());
    // Locked again first, so that the move out of the panel is what frees the button.
    outer->SetEnabled(true);
    inner->SetParent(root);
    EXPECT_TRUE(button->IsInteractable()) << "moved out of the panel";
}

TEST_F(UiTest, EventTriggerGetsDownOnChildHitAndLetsOtherEventsBubble) {
    RectTransform* area = Make("Area", root);
    area->SetSizeDelta({500, 500});
    area->GetGameObject()->AddComponent<Image>();
    auto* trigger = area->GetGameObject()->AddComponent<EventTrigger>();
    trigger->triggers.push_back({PointerEventType::PointerDown, {}});
    Vector2 pressed(-1, -1);
    // The listener is added to the entry stored in the trigger, found by type. The (-1, -1) start
    // value shows if it is never called.
    trigger->FindEntry(PointerEventType::PointerDown)->callback.AddListener([&](PointerEventData& d) {
        pressed = d.position;
    });
    // The knob lies over the press point and has no trigger of its own, so the press has to travel
    // up to the area.
    RectTransform* knob = Make("Knob", area);
    knob->SetSizeDelta({50, 50});
    knob->GetGameObject()->AddComponent<Image>();
    Step();

    Press({545, 1145});
    EXPECT_EQ(pressed, Vector2(545, 1145));
    // Only types with an entry are handled; a click is left for objects higher up.
    EXPECT_FALSE(trigger->HandlesPointerEvent(PointerEventType::PointerClick));
    Release({545, 1145});
}

} // namespace
