// Renders a sample UI panel off screen and writes it as a PNG, to check text, alpha and
// scroll-list clipping by eye:  quarn-ui-preview out.png
#include "app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <string>

using namespace Engine;

namespace {

// Builds a sample panel from code and lets the application run three frames with a screenshot path
// set. Make creates each rect under its parent, Label adds text on such a rect, and BuildPanel
// nests them, so positions are relative to the parent and moving a rect carries its children
// along. The application must have started before the panel is built, and the panel must exist
// before Run.
RectTransform* Make(const std::string& name, Transform* parent, Vector2 size, Vector2 at = {0, 0}) {
    auto* r =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->GetTransform());
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(at);
    return r;
}

Text* Label(Transform* parent, const std::string& text, int size, Vector2 box, Vector2 at, TextAnchor align) {
    auto* t = Make("Label", parent, box, at)->GetGameObject()->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = size;
    t->alignment = align;
    return t;
}

// A rounded-corner-free 9-slice frame texture: a 2-pixel border around a lighter middle.
SpritePtr FrameSprite() {
    auto tex = std::make_shared<Texture>(16, 16, "Frame");
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool edge = x < 3 || y < 3 || x > 12 || y > 12;
            // Four bytes per pixel in rows of 16: x 2, y 1 starts at byte (16 + 2) * 4 = 72.
            uint8_t* p = &tex->Pixels()[(y * 16 + x) * 4];
            p[0] = p[1] = p[2] = edge ? 255 : 200;
            p[3] = 255;
        }
    }
    // Slices of 4 pixels hold the whole 3-pixel edge band plus one pixel of the middle, so
    // stretching the centre leaves the band's width alone.
    return Sprite::FromTexture(tex, {4, 4, 4, 4});
}

void BuildPanel() {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<Camera>();
    cameraObject->GetTransform()->SetPosition({0, 5, -10});

    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* root = canvasObject->GetTransform();

    RectTransform* panel = Make("Panel", root, {960, 1500});
    auto* back = panel->GetGameObject()->AddComponent<Image>();
    back->SetSprite(FrameSprite());
    back->type = Image::Type::Sliced;
    back->SetColor({0.15f, 0.2f, 0.35f, 0.9f});

    Label(panel, "Upgrades", 72, {900, 120}, {0, 640}, TextAnchor::MiddleCenter);
    Label(panel, "Dig power, pickup radius and workers. Long text wraps inside its box.", 36, {820, 120},
          {0, 520}, TextAnchor::UpperLeft);

    RectTransform* buttonRect = Make("Button", panel, {360, 120}, {0, 380});
    buttonRect->GetGameObject()->AddComponent<Image>()->SetColor({0.2f, 0.65f, 0.3f, 1});
    buttonRect->GetGameObject()->AddComponent<Button>();
    Label(buttonRect, "Buy 1.2K", 48, {340, 110}, {0, 0}, TextAnchor::MiddleCenter);

    RectTransform* barBack = Make("BarBack", panel, {700, 48}, {0, 250});
    barBack->GetGameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
    // Same size as its back and centred on it, so the part that isn't filled shows the dark back.
    auto* bar = Make("Bar", barBack, {700, 48})->GetGameObject()->AddComponent<Image>();
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.6f);
    bar->SetColor({1, 0.8f, 0.1f, 1});

    auto* radial = Make("Radial", panel, {120, 120}, {380, 250})->GetGameObject()->AddComponent<Image>();
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->SetFillAmount(0.7f);
    radial->SetColor({0.9f, 0.3f, 0.3f, 1});

    RectTransform* view = Make("ScrollList", panel, {860, 640}, {0, -220});
    view->GetGameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.35f});
    view->GetGameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Make("Content", view, {0, 1100});
    // Anchored to both upper corners, the content takes the view's width plus its size delta of 0,
    // so 860, while 1100 stays its real height. With the pivot at the top, the position below is
    // measured from the view's upper edge.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 60}); // scrolled a little, so the first row is cut
    scroll->content = content;
    for (int i = 0; i < 8; ++i) {
        RectTransform* row = Make("Row", content, {820, 120});
        row->SetAnchors({0.5f, 1}, {0.5f, 1});
        row->SetPivot({0.5f, 1});
        // Rows are 120 high and start every 135, leaving gaps of 15. The last one ends at 10 + 945
        // + 120 = 1075, inside the content's 1100. The view shows 60 to 700 of that height, so the
        // first row loses its upper 50, the sixth shows only its top 15, and the last two must be
        // clipped away entirely.
        row->SetAnchoredPosition({0, -10.0f - 135.0f * i});
        auto* img = row->GetGameObject()->AddComponent<Image>();
        img->SetColor(i % 2 ? Vector4(0.3f, 0.35f, 0.6f, 1) : Vector4(0.35f, 0.3f, 0.55f, 1));
        // Only the row labelled "Level 4" gets this, so it can be compared with its coloured
        // neighbours.
        if (i == 3) {
            img->material.SetFloat("_Gray", 1);
        }
        Label(row, "Level " + std::to_string(i + 1) + "  Speed +" + std::to_string(10 * (i + 1)) + "%", 44,
              {760, 110}, {0, 0}, TextAnchor::MiddleLeft);
    }

    // A half-faded toast over everything.
    GameObject* toastCanvas = GameObject::CreateWith<RectTransform>("Toast");
    // A second canvas with a higher order, so the toast doesn't depend on its place among the
    // panel's children.
    toastCanvas->AddComponent<Canvas>()->sortingOrder = 10;
    RectTransform* toast = Make("Box", toastCanvas->GetTransform(), {700, 140}, {0, -900});
    // The box colour below is opaque: the fading comes from the group, which covers the box and
    // its text together.
    toast->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    toast->GetGameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 1});
    Label(toast, "+350 gold", 64, {680, 130}, {0, 0}, TextAnchor::MiddleCenter)
        ->SetColor({1, 0.85f, 0.2f, 1});
}

} // namespace

int main(int argc, char** argv) {
    Game::CommandLine line("quarn-ui-preview",
                           "Renders a sample UI panel off screen and writes it as a PNG.");
    AppOptions options;
    options.screenshotPath = "ui-preview.png";
    line.App().add_option("OUT.png", options.screenshotPath,
                          "The picture to write (default: ui-preview.png)");
    if (auto code = line.Parse(argc, argv)) {
        return *code;
    }
    options.frames = 3;
    Application app(options);
    if (!app.Start()) {
        std::fprintf(stderr, "Can't open an off-screen context\n");
        return 1;
    }
    BuildPanel();
    return app.Run();
}
