// The UI batch kept from frame to frame: whatever changes (texts of another length, labels
// shown and hidden, fades, moves, resizes), what it draws is what a batch made afresh draws,
// and changes that fit the graphics' room are written in place, not laid out again.
#include "engine/ui/UiBatcher.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/UiCommandMerger.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "support/UiRect.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using QuarnTest::MakeRect;

// What a list draws once merged: each command's state and the corners of its triangles.
struct Drawn {
    struct Command {
        const Texture* texture = nullptr;
        glm::ivec4 clip{0};
        bool grey = false, alpha = false;
        std::vector<UiVertex> corners;
    };
    std::vector<Command> commands;

    bool operator==(const Drawn& other) const {
        if (commands.size() != other.commands.size()) {
            return false;
        }
        for (size_t i = 0; i < commands.size(); ++i) {
            const Command& a = commands[i];
            const Command& b = other.commands[i];
            if (a.texture != b.texture || a.clip != b.clip || a.grey != b.grey || a.alpha != b.alpha ||
                a.corners.size() != b.corners.size() ||
                std::memcmp(a.corners.data(), b.corners.data(), a.corners.size() * sizeof(UiVertex)) != 0) {
                return false;
            }
        }
        return true;
    }
};

Drawn DrawnBy(const UiDrawList& list) {
    UiCommandMerger merger;
    const UiDrawList& merged = merger.Merge(list);
    Drawn out;
    for (const UiDrawCommand& c : merged.commands) {
        Drawn::Command& command = out.commands.emplace_back();
        command.texture = c.texture.get();
        command.clip = c.clip;
        command.grey = c.grey;
        command.alpha = c.alphaOnlyTexture;
        for (uint32_t i = 0; i < c.indexCount; ++i) {
            command.corners.push_back(merged.vertices[merged.indices[c.firstIndex + i]]);
        }
    }
    return out;
}

// A top bar: a panel under a group, a gold label and a "+N" gain label over it.
class UiBatcherTest : public QuarnTest::WorldTest {
public:
    void SetUp() override {
        WorldTest::SetUp();
        Screen::SetResolution(540, 1140, false);
        GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvasObject->AddComponent<Canvas>();
        panel = MakeRect("Panel", canvasObject->GetTransform(), {900, 200});
        panel->GetGameObject()->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.2f, 0.9f});
        group = panel->GetGameObject()->AddComponent<CanvasGroup>();
        gold = Label("Gold", "1,234", {0, 40});
        gain = Label("Gain", "+5", {0, -40});
        RectTransform* iconRect = MakeRect("Icon", panel, {80, 80});
        iconRect->SetAnchoredPosition({-380, 0});
        icon = iconRect->GetGameObject()->AddComponent<Image>();
    }

    Text* Label(const std::string& name, const std::string& text, Vector2 at) {
        RectTransform* rect = MakeRect(name, panel, {600, 70});
        rect->SetAnchoredPosition(at);
        auto* label = rect->GetGameObject()->AddComponent<Text>();
        label->SetText(text);
        label->fontSize = 48;
        label->shadowColor = {0, 0, 0, 0.5f};
        return label;
    }

    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    Text* gold = nullptr;
    Text* gain = nullptr;
    Image* icon = nullptr;
};

TEST_F(UiBatcherTest, AKeptBatchDrawsWhatAFreshOneDrawsAndPatchesWhatFitsInPlace) {
    struct Case {
        const char* what;
        std::function<void(UiBatcherTest&)> change;
        bool laidOutAgain; // the change outgrows a slot or changes batch
    };
    const std::vector<Case> cases = {
        {"a shorter text", [](UiBatcherTest& t) { t.gold->SetText("999"); }, false},
        {"the gain hidden", [](UiBatcherTest& t) { t.gain->GetGameObject()->SetActive(false); }, false},
        {"the gain shown with another number",
         [](UiBatcherTest& t) {
             t.gain->SetText("+7");
             t.gain->GetGameObject()->SetActive(true);
         },
         false},
        {"the text back to its length", [](UiBatcherTest& t) { t.gold->SetText("1,234"); }, false},
        {"a text longer than it ever was", [](UiBatcherTest& t) { t.gold->SetText("12,345,678"); }, true},
        {"a little shorter again", [](UiBatcherTest& t) { t.gold->SetText("2,345,678"); }, false},
        {"a little longer, within the room it was given",
         [](UiBatcherTest& t) { t.gold->SetText("123,456,789"); }, false},
        {"the label disabled", [](UiBatcherTest& t) { t.gain->SetEnabled(false); }, false},
        {"the label enabled", [](UiBatcherTest& t) { t.gain->SetEnabled(true); }, false},
        {"the group faded", [](UiBatcherTest& t) { t.group->SetAlpha(0.5f); }, false},
        {"the group faded out", [](UiBatcherTest& t) { t.group->SetAlpha(0); }, false},
        {"the group back", [](UiBatcherTest& t) { t.group->SetAlpha(1); }, false},
        {"the panel moved",
         [](UiBatcherTest& t) {
             t.panel->SetAnchoredPosition({20, 300});
         },
         false},
        {"the panel resized",
         [](UiBatcherTest& t) {
             t.panel->SetSizeDelta({700, 240});
         },
         false},
        {"the gain's rectangle narrowed: its text wraps, the lines below cut",
         [](UiBatcherTest& t) {
             t.gain->SetText("+5 +5 +5 +5");
             t.gain->GetRectTransform()->SetSizeDelta({120, 70});
         },
         false},
        {"the icon greyed: another batch", [](UiBatcherTest& t) { t.icon->material.SetFloat("_Gray", 1); },
         true},
        {"a new label",
         [](UiBatcherTest& t) {
             t.Label("New", "new", {0, 0});
         },
         true},
        {"the gain destroyed",
         [](UiBatcherTest& t) { GameObject::DestroyImmediate(t.gain->GetGameObject()); }, false},
    };
    UiBatcher kept;
    UiDrawList keptList;
    kept.Build(keptList);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = kept.GetRebuildCount();
        c.change(*this);
        kept.Build(keptList);
        UiBatcher fresh;
        UiDrawList freshList;
        fresh.Build(freshList);
        EXPECT_TRUE(DrawnBy(keptList) == DrawnBy(freshList));
        EXPECT_EQ(kept.GetRebuildCount() - before, c.laidOutAgain ? 1u : 0u);
        // A frame with no change keeps the list as it is.
        const uint64_t version = keptList.version;
        kept.Build(keptList);
        EXPECT_EQ(keptList.version, version);
    }
}

} // namespace
