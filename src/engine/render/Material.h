#pragma once

#include "engine/render/MaterialProperties.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The inputs a draw reads from a material, unless a property block overrides them: "_Color"
// and "_UvOffset" (per instance), "_alphaclamp", "_color" (the dissolve's) and "_MainTex".
struct InstanceDefaults {
    Vector4 color{1, 1, 1, 1};
    Vector4 uvOffset{0, 0, 0, 0};
    float alphaClamp = 1;
    Vector4 dissolveColor{1, 1, 1, 0};
    const Texture* mainTexture = nullptr;
};

// Render queue values: lower draws first. Transparent materials draw after opaque ones,
// back to front.
namespace RenderQueue {
inline constexpr int GEOMETRY = 2000;
inline constexpr int TRANSPARENT = 3000;
} // namespace RenderQueue

// What a surface looks like: a built-in shader (by name, see Shaders.h) and its named
// inputs. Shared between renderers; give a renderer a property block to vary one object.
class Material {
public:
    explicit Material(std::string shaderName, std::string name = {});
    Material(const Material& other);
    Material& operator=(const Material& other);

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    // True when the name begins with `prefix` (copies made for one renderer keep the name as a prefix).
    bool NameStartsWith(std::string_view prefix) const {
        return std::string_view(m_Name).starts_with(prefix);
    }

    const std::string& GetShaderName() const { return m_ShaderName; }
    void SetShaderName(std::string shaderName);
    // True for the build-up effect's shader, which reads the height of the mesh it draws.
    bool IsBuildDissolve() const { return m_BuildDissolve; }

    // Render order; at or above 2500 the material is drawn alpha-blended after opaque ones.
    int GetRenderQueue() const { return m_RenderQueue; }
    void SetRenderQueue(int queue) {
        m_RenderQueue = queue;
        NoteChange();
    }
    bool IsTransparent() const { return m_RenderQueue >= 2500; }
    // Order of creation (a copy is a new material): draws sort by it, so that the order
    // never depends on where materials happen to sit in memory.
    uint64_t GetSerial() const { return m_Serial; }

    void SetFloat(const std::string& name, float value) {
        m_Properties.SetFloat(name, value);
        NoteChange();
    }
    void SetVector(const std::string& name, const Vector4& value) {
        m_Properties.SetVector(name, value);
        NoteChange();
    }
    void SetColor(const std::string& name, const Color& value) {
        m_Properties.SetColor(name, value);
        NoteChange();
    }
    void SetTexture(const std::string& name, TexturePtr texture) {
        m_Properties.SetTexture(name, std::move(texture));
        NoteChange();
    }
    float GetFloat(const std::string& name, float fallback = 0) const {
        return m_Properties.GetFloat(name, fallback);
    }
    Vector4 GetVector(const std::string& name, const Vector4& fallback = {0, 0, 0, 0}) const {
        return m_Properties.GetVector(name, fallback);
    }
    Color GetColor(const std::string& name, const Color& fallback = {1, 1, 1, 1}) const {
        return m_Properties.GetColor(name, fallback);
    }
    TexturePtr GetTexture(const std::string& name) const { return m_Properties.GetTexture(name); }
    bool HasProperty(const std::string& name) const { return m_Properties.Has(name); }
    const MaterialProperties& GetProperties() const { return m_Properties; }
    // The inputs draws read, worked out again only after the properties changed.
    const InstanceDefaults& GetInstanceDefaults() const;

    // Bumped whenever any material changes: while it holds, every material is as it was.
    static uint64_t GetChangeEpoch() { return s_ChangeEpoch; }

    // Shortcuts for the common inputs "_Color" and "_MainTex".
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& color) { SetColor("_Color", color); }
    void SetMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }

private:
    static void NoteChange() { ++s_ChangeEpoch; }
    static inline uint64_t s_ChangeEpoch = 1;

    std::string m_ShaderName;
    bool m_BuildDissolve = false; // the shader is the build-up effect's
    std::string m_Name;
    int m_RenderQueue = RenderQueue::GEOMETRY;
    MaterialProperties m_Properties;
    uint64_t m_Serial = 0;
    mutable InstanceDefaults m_Defaults;
    mutable uint64_t m_DefaultsVersion = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

// A material of a built-in shader with a colour (and a texture): the usual way to make one.
MaterialPtr MakeMaterial(const std::string& shaderName, const Color& color, TexturePtr texture = nullptr,
                         std::string name = {});

} // namespace Engine
