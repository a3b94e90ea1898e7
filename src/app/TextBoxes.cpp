#include "app/TextBoxes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <fstream>

namespace Game {

namespace {

using Json = nlohmann::ordered_json;

// A box on screen being grown point by point (origin bottom left, as the engine counts).
struct ScreenBox {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

std::string PathOf(const Engine::GameObject* object) {
    std::string path = object->GetName();
    for (const Engine::Transform* t = object->GetTransform()->GetParent(); t; t = t->GetParent()) {
        path = t->GetGameObject()->GetName() + "/" + path;
    }
    return path;
}

Json Colour(const Engine::Vector4& c) {
    return Json::array({c.r, c.g, c.b});
}

// The box cut to the screen, flipped to a screenshot's rows; null when under 3 pixels is left.
Json Clip(const ScreenBox& box) {
    const float w = static_cast<float>(Engine::Screen::GetWidth());
    const float h = static_cast<float>(Engine::Screen::GetHeight());
    const float x0 = std::clamp(box.x0, 0.0f, w), x1 = std::clamp(box.x1, 0.0f, w);
    const float y0 = std::clamp(box.y0, 0.0f, h), y1 = std::clamp(box.y1, 0.0f, h);
    if (x1 - x0 < 3 || y1 - y0 < 3) {
        return nullptr;
    }
    const int left = static_cast<int>(x0), top = static_cast<int>(h - y1);
    return Json::array({left, top, static_cast<int>(x1) - left, static_cast<int>(h - y0) - top});
}

// Where the glyphs of a UI text lie in its rectangle: as wide and high as the text runs, placed
// by its alignment.
Engine::Rect GlyphRect(const Engine::Text& text, const Engine::Rect& rect) {
    const float w = std::min(text.GetPreferredWidth(), rect.width);
    const float h = std::min(text.GetPreferredHeight(), rect.height);
    const int a = static_cast<int>(text.alignment);
    const float across[3] = {rect.x, rect.x + (rect.width - w) * 0.5f, rect.x + rect.width - w};
    // Upper, middle, lower rows of the anchors; y grows upwards.
    const float up[3] = {rect.y + rect.height - h, rect.y + (rect.height - h) * 0.5f, rect.y};
    return {across[a % 3], up[a / 3], w, h};
}

void AddUiTexts(Json& out) {
    for (Engine::Text* text : Engine::SceneManager::FindObjectsOfType<Engine::Text>()) {
        Engine::RectTransform* rect = text->GetRectTransform();
        if (!rect || !text->IsActiveAndEnabled() || text->GetText().empty() ||
            text->GetColor().a * Engine::CanvasGroup::GetEffectiveAlpha(text->GetGameObject()) <
                TextBoxes::FADED_ALPHA) {
            continue;
        }
        const Engine::Rect glyphs = GlyphRect(*text, rect->GetRect());
        const Engine::Matrix4& toWorld = rect->GetLocalToWorldMatrix();
        ScreenBox box;
        for (const Engine::Vector2& corner :
             {glyphs.Min(), glyphs.Max(), Engine::Vector2(glyphs.x, glyphs.Max().y),
              Engine::Vector2(glyphs.Max().x, glyphs.y)}) {
            // A screen-space canvas: world units are screen pixels.
            const Engine::Vector4 p = toWorld * Engine::Vector4(corner.x, corner.y, 0.0f, 1.0f);
            box.Add(p.x, p.y);
        }
        if (Json clipped = Clip(box); !clipped.is_null()) {
            out.push_back(Json{{"text", text->GetText()},
                               {"path", PathOf(text->GetGameObject())},
                               {"box", clipped},
                               {"color", Colour(text->GetColor())}});
        }
    }
}

void AddWorldTexts(Json& out) {
    const Engine::Camera* camera = Engine::Camera::GetMain();
    if (!camera) {
        return;
    }
    for (Engine::TextMesh* text : Engine::SceneManager::FindObjectsOfType<Engine::TextMesh>()) {
        const Engine::MeshPtr& mesh = text->GetMesh();
        if (!mesh || !text->IsActiveAndEnabled() || text->GetText().empty() ||
            text->color.a < TextBoxes::FADED_ALPHA) {
            continue;
        }
        const Engine::Bounds& b = mesh->GetBounds();
        const Engine::Matrix4& toWorld = text->GetTransform()->GetLocalToWorldMatrix();
        ScreenBox box;
        bool behind = false;
        for (int i = 0; i < 8; ++i) {
            const Engine::Vector3 local{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                        (i & 4) ? b.max.z : b.min.z};
            const Engine::Vector4 world = toWorld * Engine::Vector4(local, 1.0f);
            const Engine::Vector3 screen = camera->WorldToScreenPoint(Engine::Vector3(world));
            behind = behind || screen.z <= 0;
            box.Add(screen.x, screen.y);
        }
        if (behind) {
            continue;
        }
        if (Json clipped = Clip(box); !clipped.is_null()) {
            out.push_back(Json{{"text", text->GetText()},
                               {"path", PathOf(text->GetGameObject())},
                               {"box", clipped},
                               {"color", Colour(text->color)}});
        }
    }
}

} // namespace

nlohmann::ordered_json TextBoxes::Collect() {
    Json out = Json::array();
    AddUiTexts(out);
    AddWorldTexts(out);
    return out;
}

bool TextBoxes::Write(const std::string& path) {
    std::ofstream file(path);
    file << Collect().dump(1) << "\n";
    return static_cast<bool>(file);
}

} // namespace Game
