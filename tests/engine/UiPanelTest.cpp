#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/UiCommandMerger.h"
#include "engine/render/UiDrawList.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMesh.h"
#include "support/TestWorld.h"
#include "support/UiRect.h"

using namespace Engine;

namespace {

using QuarnTest::MakeRect;

// A panel with a title, a button, a filled bar and a scroll list of five rows in a
// 300-unit viewport.
class UiPanelTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Screen::SetResolution(540, 1140, false);
        Input::Reset();
        GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvasObject->AddComponent<Canvas>();
        root = canvasObject->GetTransform();
        panel = MakeRect("Panel", root, {900, 1400});
        panel->GetGameObject()->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.2f, 0.9f});
        group = panel->GetGameObject()->AddComponent<CanvasGroup>();

        RectTransform* titleRect = MakeRect("Title", panel, {800, 100});
        titleRect->SetAnchoredPosition({0, 600});
        title = titleRect->GetGameObject()->AddComponent<Text>();
        title->SetText("Upgrades");
        title->fontSize = 64;
        title->alignment = TextAnchor::MiddleCenter;

        RectTransform* buttonRect = MakeRect("Button", panel, {300, 120});
        buttonRect->SetAnchoredPosition({0, 450});
        buttonRect->GetGameObject()->AddComponent<Image>()->SetColor({0.2f, 0.7f, 0.3f, 1});
        buttonRect->GetGameObject()->AddComponent<Button>();

        RectTransform* barRect = MakeRect("Bar", panel, {600, 40});
        barRect->SetAnchoredPosition({0, 330});
        bar = barRect->GetGameObject()->AddComponent<Image>();
        bar->type = Image::Type::Filled;
        bar->SetFillAmount(0.25f);
        bar->SetColor({1, 0.8f, 0.1f, 1});

        RectTransform* view = MakeRect("ScrollList", panel, {800, 300});
        view->SetAnchoredPosition({0, -100});
        view->GetGameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.3f});
        view->GetGameObject()->AddComponent<RectMask2D>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        content = MakeRect("Content", view, {0, 500});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0, 1});
        scroll->content = content;
        for (int i = 0; i < 5; ++i) {
            RectTransform* row = MakeRect("Row" + std::to_string(i), content, {780, 90});
            row->SetAnchors({0.5f, 1}, {0.5f, 1});
            row->SetPivot({0.5f, 1});
            row->SetAnchoredPosition({0, -10.0f - 100.0f * i});
            row->GetGameObject()->AddComponent<Image>()->SetColor({0.3f, 0.3f, 0.5f, 1});
            RectTransform* labelRect = MakeRect("Label", row, {700, 80});
            auto* label = labelRect->GetGameObject()->AddComponent<Text>();
            label->SetText("Row " + std::to_string(i));
            label->fontSize = 40;
            label->alignment = TextAnchor::MiddleLeft;
        }
    }

    Transform* root = nullptr;
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    Text* title = nullptr;
    Image* bar = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UiPanelTest, TextWidthIsTheSumOfCharacterAdvances) {
    Text* probe = title;
    probe->fontSize = 30;
    const int w = probe->GetCharacterAdvance(U'W');
    const int i = probe->GetCharacterAdvance(U'i');
    EXPECT_GT(w, i);
    probe->SetText("Wi");
    // The width is exactly the two advances added up, with no kerning or extra spacing between the
    // letters.
    EXPECT_FLOAT_EQ(probe->GetPreferredWidth(), static_cast<float>(w + i));
}

TEST_F(UiPanelTest, TextShadowDrawsEveryGlyphOnceMoreBehindAndOffset) {
    title->SetText("+15");
    UiMesh plain;
    title->PopulateMesh(plain, {1, 1, 1, 1}, 1.0f);
    title->shadowColor = {0, 0, 0, 0.5f};
    title->shadowOffset = {4, -4};
    UiMesh shadowed;
    title->PopulateMesh(shadowed, {1, 1, 1, 1}, 1.0f);
    // An ASSERT, since the loop below reads up to twice the plain vertex count and would run past
    // the end of a shorter mesh.
    ASSERT_EQ(shadowed.vertices.size(), plain.vertices.size() * 2);
    const size_t n = plain.vertices.size();
    for (size_t i = 0; i < n; ++i) {
        // First the shadow, moved and dark, then the glyphs where they were.
        EXPECT_EQ(shadowed.vertices[i].position, plain.vertices[i].position + Vector2(4, -4));
        EXPECT_EQ(shadowed.vertices[i].color.a, 128); // half of 255, rounded
        EXPECT_EQ(shadowed.vertices[n + i].position, plain.vertices[i].position);
    }
}

TEST_F(UiPanelTest, DrawListBatchesByTextureAndClip) {
    UiDrawList list;
    UiOverlay::Build(list);
    ASSERT_FALSE(list.commands.empty());
    // Panel, then the title in the font atlas, then plain quads again; the viewport and
    // everything in it draw clipped to the viewport.
    const UiDrawCommand& first = list.commands[0];
    EXPECT_EQ(first.texture, nullptr);
    // A clip width of zero marks a command that is drawn without clipping.
    EXPECT_EQ(first.clip.z, 0);
    EXPECT_EQ(list.commands[1].texture, title->font->GetAtlas());
    EXPECT_TRUE(list.commands[1].alphaOnlyTexture);

    size_t clipped = 0;
    uint32_t indexSum = 0;
    for (const UiDrawCommand& c : list.commands) {
        indexSum += c.indexCount;
        if (c.clip.z > 0) {
            ++clipped;
            // Viewport 800x300 UI units at scale 0.5, centred, 100 below the middle.
            EXPECT_EQ(c.clip, glm::ivec4(70, 445, 400, 150));
        }
    }
    // Together the commands must cover the whole index list, so no quad is left without a command
    // that draws it.
    EXPECT_EQ(indexSum, list.indices.size());
    EXPECT_GT(clipped, 0u);
    // The viewport quad and rows 0-2; rows 3 and 4 lie wholly below the viewport and are culled.
    size_t rowRuns = 0;
    for (const UiDrawCommand& c : list.commands) {
        // Labels use the font atlas, so a null texture picks out the plain quads. Each has six
        // indices: one quad for the viewport and three for rows make four.
        if (c.clip.z > 0 && c.texture == nullptr) {
            rowRuns += c.indexCount / 6;
        }
    }
    EXPECT_EQ(rowRuns, 4u);

    // The filled bar covers a quarter of its width: 600 units * 0.25 = 75 pixels.
    float minX = 1e9f, maxX = -1e9f;
    for (const UiVertex& v : list.vertices) {
        // 0.8 * 255 = 204, and 0.1 * 255 = 25.5, which rounds to 26.
        if (v.color == glm::u8vec4(255, 204, 26, 255)) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
        }
    }
    EXPECT_NEAR(maxX - minX, 75, 1e-3);
}

TEST_F(UiPanelTest, GroupAlphaFadesEverythingAndZeroDrawsNothing) {
    group->SetAlpha(0.5f);
    UiDrawList list;
    UiOverlay::Build(list);
    for (const UiVertex& v : list.vertices) {
        EXPECT_LE(v.color.a, 128);
    }
    group->SetAlpha(0);
    UiOverlay::Build(list);
    // The faded graphics keep their room in the list, as triangles that cover nothing.
    UiCommandMerger merger;
    EXPECT_TRUE(merger.Merge(list).commands.empty());
}

TEST_F(UiPanelTest, DraggingTheListScrollsAndSpringsBack) {
    Vector2 lastValue(-1, -1);
    int changes = 0;
    scroll->onValueChanged.AddListener([&](Vector2 v) {
        lastValue = v;
        ++changes;
    });
    Step();
    // The normalized position runs from 1 at the top to 0 at the bottom.
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 1e-4); // top

    // Drag up 100 pixels = 200 UI units: content moves up, towards the end.
    Input::FeedPointerDown({270, 520});
    Step();
    for (int i = 1; i <= 10; ++i) {
        Input::FeedPointerMove({270, 520.0f + 10 * i});
        Step();
    }
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_NEAR(content->GetLocalPosition().y, 150 + 200, 1.0); // 150: top edge of the 300 viewport
    Input::FeedPointerUp({270, 620});
    // The long run of frames gives inertia and the spring time to settle before the position is
    // read.
    Step(120); // inertia carries it past the end, the spring brings it back
    EXPECT_GT(changes, 0);
    EXPECT_NEAR(lastValue.y, 0, 1e-2); // 200 of a 200-unit range: the bottom
    EXPECT_NEAR(content->GetLocalPosition().y, 350, 1.0);

    // Past the end, the drag stretches less than the finger and springs back after release.
    Input::FeedPointerDown({270, 520});
    Step();
    for (int i = 1; i <= 10; ++i) {
        Input::FeedPointerMove({270, 520.0f + 10 * i});
        Step();
    }
    const float stretched = content->GetLocalPosition().y;
    EXPECT_GT(stretched, 350);
    // Moving one to one with the finger would have reached 350 + 200 = 550. The resistance has to
    // keep it short of that.
    EXPECT_LT(stretched, 550);
    Input::FeedPointerUp({270, 620});
    Step(120);
    EXPECT_NEAR(content->GetLocalPosition().y, 350, 1.0);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0, 1e-2);
}

} // namespace
