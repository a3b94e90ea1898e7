/*
 * Checks small helpers for interface elements: measuring text, changing only the alpha of a
 * graphic, and attaching pointer listeners. The listener test runs the whole path, from fed
 * pointer input through a stepped frame to the callbacks, and so needs a canvas and a known screen
 * size.
 */
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kernel/utils/GraphicsExtension.h"
#include "kernel/utils/TextUtils.h"
#include "kernel/utils/UiElementExtension.h"
#include "support/TestWorld.h"

using namespace Engine;
using Kernel::UiElementExtension;

namespace {

class UiHelpersTest : public QuarnTest::WorldTest {};

TEST_F(UiHelpersTest, TextWidthOfTwoCharactersIsBothAdvances) {
    auto* text = GameObject::CreateWith<RectTransform>("Price")->AddComponent<Text>();
    text->fontSize = 36;
    // The width is the plain sum of the character advances, with nothing added between the two.
    EXPECT_EQ(Kernel::TextUtils::GetTextWidth(text, "12"),
              text->GetCharacterAdvance(U'1') + text->GetCharacterAdvance(U'2'));
    EXPECT_EQ(Kernel::TextUtils::GetTextWidth(text, ""), 0);
    // A null text component is accepted and measures 0.
    EXPECT_EQ(Kernel::TextUtils::GetTextWidth(nullptr, "12"), 0);
}

TEST_F(UiHelpersTest, SetAlphaKeepsTheColour) {
    auto* image = GameObject::CreateWith<RectTransform>("Icon")->AddComponent<Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    Kernel::GraphicsExtension::SetAlpha(image, 0.25f);
    EXPECT_EQ(image->GetColor(), Vector4(0.2f, 0.4f, 0.6f, 0.25f));
}

TEST_F(UiHelpersTest, ListenersShareOneEntryPerTypeAndFireFromThePointer) {
    Screen::SetResolution(1080, 2280, false);
    Input::Reset();
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* area = GameObject::CreateWith<RectTransform>("Trigger", canvas->GetTransform());
    area->AddComponent<Image>();
    int downs = 0, clicks = 0;
    UiElementExtension::AddDownListener(area, [&](PointerEventData&) { ++downs; });
    UiElementExtension::AddDownListener(area, [&](PointerEventData&) { ++downs; });
    UiElementExtension::AddClickListener(area, [&](PointerEventData&) { ++clicks; });
    auto* trigger = area->GetComponent<EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    // Three listeners of two kinds give two entries, because the second down listener joins the
    // first one's entry.
    EXPECT_EQ(trigger->triggers.size(), 2u);

    Step();
    // Half of 1080 and half of 2280: the centre of the screen.
    Input::FeedPointerDown({540, 1140});
    Step();
    // Press and release are fed in separate frames. The press calls both down listeners, and the
    // release completes the one click.
    Input::FeedPointerUp({540, 1140});
    Step();
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(clicks, 1);
}

} // namespace
