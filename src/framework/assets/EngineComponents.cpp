#include "framework/assets/EngineComponents.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/assets/MaterialAsset.h"
#include "framework/assets/TextAsset.h"
#include "framework/resource/CookedMesh.h"
#include "framework/resource/ResourceComponent.h"

#include <filesystem>
#include <string_view>

namespace Framework {

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// The named group of an OBJ as a mesh of its own, keeping only the vertices it uses.
Engine::MeshPtr ExtractPart(const Engine::Mesh& whole, const std::string& part, const std::string& name) {
    for (const Engine::SubMesh& sub : whole.GetSubMeshes()) {
        if (sub.name != part) {
            continue;
        }
        // The part's vertices in first-use order; each whole-mesh index to its new number.
        constexpr uint32_t UNUSED = ~0u;
        std::vector<uint32_t> renumber(whole.GetVertices().size(), UNUSED);
        std::vector<Engine::MeshVertex> vertices;
        std::vector<uint32_t> indices;
        indices.reserve(sub.indexCount);
        for (uint32_t k = 0; k < sub.indexCount; ++k) {
            const uint32_t old = whole.GetIndices()[sub.firstIndex + k];
            if (renumber[old] == UNUSED) {
                renumber[old] = static_cast<uint32_t>(vertices.size());
                vertices.push_back(whole.GetVertices()[old]);
            }
            indices.push_back(renumber[old]);
        }
        auto mesh = std::make_shared<Engine::Mesh>(name);
        mesh->SetData(std::move(vertices), std::move(indices), {{0, sub.indexCount, part}});
        return mesh;
    }
    return nullptr;
}

void RegisterTransforms(ComponentRegistry& registry) {
    using Engine::Transform;
    // Property needs its value type spelled out, because the compiler can't deduce it from a
    // lambda passed as a std::function.
    registry.Register<Transform>("Transform")
        .Property<Vector3>("position", [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); })
        .Property<Engine::Quaternion>(
            "rotation", [](Transform& t, const Engine::Quaternion& q) { t.SetLocalRotation(q); })
        .Property<Vector3>("scale", [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
    using Engine::RectTransform;
    // Inherit copies the Transform fields as they stand now, so Transform must already be
    // registered with all of its fields, or Find has nothing to return. The copied readers cast
    // the component to Transform, which works because RectTransform derives from it.
    registry.Register<RectTransform>("RectTransform")
        .Inherit(*registry.Find("Transform"))
        .Property<Vector2>("anchorMin", [](RectTransform& t, const Vector2& v) { t.SetAnchorMin(v); })
        .Property<Vector2>("anchorMax", [](RectTransform& t, const Vector2& v) { t.SetAnchorMax(v); })
        .Property<Vector2>("pivot", [](RectTransform& t, const Vector2& v) { t.SetPivot(v); })
        .Property<Vector2>("anchoredPosition",
                           [](RectTransform& t, const Vector2& v) { t.SetAnchoredPosition(v); })
        .Property<Vector2>("sizeDelta", [](RectTransform& t, const Vector2& v) { t.SetSizeDelta(v); });
}

// The mesh the build cooked beside a loose OBJ, when it is current; null otherwise, with a
// warning when a cooked file was there but could not be used.
Engine::MeshPtr CookedBeside(const std::string& name, const std::vector<uint8_t>& source, ReadContext& ctx) {
    const ResourceComponent* resource = ctx.GetResource();
    const std::filesystem::path loose = resource ? resource->LooseFile(name) : std::filesystem::path();
    if (loose.empty()) {
        return nullptr;
    }
    std::string problem;
    Engine::MeshPtr mesh = CookedMesh::LoadBeside(loose, source, name, &problem);
    if (!problem.empty()) {
        Engine::Log::Warning("{}", problem);
    }
    return mesh;
}

// A file's whole mesh: a mesh file as it stands, a loose OBJ from its cooked file when that is
// current, anything else read as OBJ text.
Engine::MeshPtr DecodeMesh(const std::string& name, const std::vector<uint8_t>& bytes, ReadContext& ctx) {
    if (Engine::MeshFile::IsMeshFile(bytes.data(), bytes.size())) {
        std::string error;
        Engine::MeshPtr mesh = Engine::MeshFile::Read(bytes.data(), bytes.size(), name, &error);
        if (!mesh) {
            ctx.Fail("mesh '" + name + "': " + error);
        }
        return mesh;
    }
    if (Engine::MeshPtr cooked = CookedBeside(name, bytes, ctx)) {
        return cooked;
    }
    Engine::ObjLoadResult result = Engine::ObjLoader::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
    if (!result.mesh) {
        ctx.Fail("mesh '" + name + "': " + result.error);
    }
    return result.mesh;
}

// The whole mesh of `file`, decoded once however many of its parts the trees name.
Engine::MeshPtr WholeMesh(const std::string& file, const std::vector<uint8_t>& bytes, ReadContext& ctx) {
    const std::type_index type(typeid(Engine::Mesh));
    // Looks first in this read's context, then in the resource component, and decodes only when
    // both miss. The key is the bare file name, the same one ReadAsset uses for a field naming the
    // whole file, so such a field and the parts can share one mesh.
    if (auto kept = ctx.FindAsset(type, file)) {
        return std::static_pointer_cast<Engine::Mesh>(kept);
    }
    std::shared_ptr<void> whole = ctx.GetResource() ? ctx.GetResource()->FindMadeAsset(type, file) : nullptr;
    if (!whole) {
        whole = DecodeMesh(file, bytes, ctx);
        if (ctx.GetResource()) {
            ctx.GetResource()->KeepMadeAsset(type, file, whole);
        }
    }
    // Also done for a mesh found in the resource component, so the next part named in this context
    // stops at the first lookup.
    ctx.KeepAsset(type, file, whole);
    return std::static_pointer_cast<Engine::Mesh>(whole);
}

void RegisterAssetTypes(ComponentRegistry& registry) {
    // Textures and sprites keep their encoded bytes and decode only when drawn or read.
    registry.RegisterAssetType<Engine::Texture>(
        [](const std::string& name, const std::vector<uint8_t>& bytes, ReadContext&) {
            // The bytes are borrowed from the caller, so the texture gets a copy it can hold after
            // this call.
            return Engine::Texture::LoadEncoded(std::make_shared<const std::vector<uint8_t>>(bytes), name);
        },
        AssetSharing::Shared);
    registry.RegisterAssetType<Engine::Sprite>(
        [](const std::string& name, const std::vector<uint8_t>& bytes, ReadContext&) {
            // The sprite loads its texture itself and doesn't go through the Texture loader above.
            // Assets are keyed by type as well as name, so a Texture field and a Sprite field
            // naming one file don't find each other's asset.
            auto sprite = Engine::Sprite::FromTexture(
                Engine::Texture::LoadEncoded(std::make_shared<const std::vector<uint8_t>>(bytes), name));
            if (sprite) {
                sprite->name = name;
            }
            return sprite;
        },
        AssetSharing::Shared);
    registry.RegisterAssetType<TextAsset>(
        [](const std::string& name, const std::vector<uint8_t>& bytes, ReadContext&) {
            // The bytes become the text unchanged, with no encoding conversion. Sharing is left at
            // PerRead, so separate tree reads get separate TextAsset objects.
            return std::make_shared<TextAsset>(TextAsset{name, std::string(bytes.begin(), bytes.end())});
        });
    registry.RegisterAssetType<Engine::Mesh>(
        [](const std::string& name, const std::vector<uint8_t>& bytes, ReadContext& ctx) -> Engine::MeshPtr {
            // The first '#' splits the name: in "Models/Man.obj#ArmR" it is at 14, giving the file
            // "Models/Man.obj" and the part "ArmR".
            const size_t hash = name.find('#');
            if (hash == std::string::npos) {
                // WholeMesh isn't needed here, since ReadAsset has already looked under this name
                // and keeps the result under it.
                return DecodeMesh(name, bytes, ctx);
            }
            const std::string part = name.substr(hash + 1);
            Engine::MeshPtr mesh = ExtractPart(*WholeMesh(name.substr(0, hash), bytes, ctx), part, name);
            if (!mesh) {
                ctx.Fail("mesh '" + name + "': no group named '" + part + "'");
            }
            return mesh;
        },
        AssetSharing::Shared);
    // ReadAsset asks here before it looks for a file, so these names hide files of the same name.
    // The match is exact and case-sensitive. The Shared setting of the Mesh loader covers these
    // too: once a box is kept in the resource component, ReadAsset hands out that one and drops
    // the one made here.
    registry.RegisterBuiltinAssets<Engine::Mesh>([](const std::string& name) -> Engine::MeshPtr {
        if (name == "Builtin/Box") {
            return Engine::Primitives::Box();
        }
        if (name == "Builtin/Quad") {
            return Engine::Primitives::Quad();
        }
        if (name == "Builtin/Cylinder") {
            return Engine::Primitives::Cylinder();
        }
        if (name == "Builtin/Cone") {
            return Engine::Primitives::Cone();
        }
        if (name == "Builtin/Sphere") {
            return Engine::Primitives::Sphere();
        }
        if (name == "Builtin/Capsule") {
            return Engine::Primitives::Capsule();
        }
        return nullptr;
    });
    // One material per file for every tree: renderers of one mesh and material share a draw
    // whichever templates they come from. Code that changes a renderer's look takes its own copy
    // (MeshRenderer::GetMaterial) or a property block, never the shared one.
    registry.RegisterAssetType<Engine::Material>(
        [](const std::string& name, const std::vector<uint8_t>& bytes, ReadContext& ctx) {
            return MaterialAsset::Read(name, bytes, ctx);
        },
        AssetSharing::Shared);
}

void RegisterRenderComponents(ComponentRegistry& registry) {
    using Engine::MeshRenderer;
    // A JSON null reaches SetMesh as a null pointer, since ReadAsset returns null for it and the
    // setter still runs.
    registry.Register<Engine::MeshFilter>("MeshFilter")
        .Property<Engine::MeshPtr>("mesh",
                                   [](Engine::MeshFilter& f, const Engine::MeshPtr& m) { f.SetMesh(m); });
    // "materials" is read into a complete list before its setter runs once. A null in the list
    // stays as an empty slot, so [a, null, b] still puts b third.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Property<Engine::MaterialPtr>(
            "material", [](MeshRenderer& r, const Engine::MaterialPtr& m) { r.SetSharedMaterial(m); })
        .Property<std::vector<Engine::MaterialPtr>>(
            "materials",
            [](MeshRenderer& r, const std::vector<Engine::MaterialPtr>& m) { r.SetSharedMaterials(m); })
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
    using Engine::TextMesh;
    registry.Register<TextMesh>("TextMesh")
        .Property<std::string>("text", [](TextMesh& t, const std::string& s) { t.SetText(s); })
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color);
    using Engine::Camera;
    // Each Field reader stores the value with no range applied, and a field that is never read
    // keeps the value the component was constructed with.
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth);
    using Engine::DirectionalLight;
    registry.Register<DirectionalLight>("DirectionalLight")
        .Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("ambientColor", &DirectionalLight::ambientColor)
        .Field("shadows", &DirectionalLight::shadows)
        .Field("shadowStrength", &DirectionalLight::shadowStrength)
        .Field("shadowDistance", &DirectionalLight::shadowDistance);
}

// Register replaces the whole entry under a name, so a new field belongs in the chain here;
// registering the name again elsewhere would drop the fields listed below.
void RegisterUiComponents(ComponentRegistry& registry) {
    using Engine::Canvas;
    registry.Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("constantScaleFactor", &Canvas::constantScaleFactor);
    using Engine::CanvasGroup;
    registry.Register<CanvasGroup>("CanvasGroup")
        .Property<float>("alpha", [](CanvasGroup& g, const float& a) { g.SetAlpha(a); })
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    using Engine::Image;
    registry.Register<Image>("Image")
        .Property<Vector4>("color", [](Image& i, const Vector4& c) { i.SetColor(c); })
        .Field("raycastTarget", &Image::raycastTarget)
        .Property<Engine::SpritePtr>("sprite", [](Image& i, const Engine::SpritePtr& s) { i.SetSprite(s); })
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Property<float>("fillAmount", [](Image& i, const float& f) { i.SetFillAmount(f); });
    using Engine::Text;
    // color and raycastTarget repeat those of Image: registered types share fields only through
    // Inherit, so a field meant for both has to be declared in both chains.
    registry.Register<Text>("Text")
        .Property<Vector4>("color", [](Text& t, const Vector4& c) { t.SetColor(c); })
        .Field("raycastTarget", &Text::raycastTarget)
        .Property<std::string>("text", [](Text& t, const std::string& s) { t.SetText(s); })
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset);
    using Engine::Slider;
    registry.Register<Slider>("Slider")
        .Field("interactable", &Slider::interactable)
        .Field("fillImage", &Slider::fillImage)
        .Field("handle", &Slider::handle);
    using Engine::Button;
    registry.Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
    using Engine::ScrollRect;
    registry.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
    // It has no fields to author, but content can name it only once it is registered, and Register
    // alone supplies the factory.
    registry.Register<Engine::RectMask2D>("RectMask2D");
}

} // namespace

void RegisterEngineComponents(ComponentRegistry& registry) {
    // The order of these four calls is free: component fields look up their asset loaders when
    // they are read, not when they are registered.
    RegisterTransforms(registry);
    RegisterAssetTypes(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
}

} // namespace Framework
