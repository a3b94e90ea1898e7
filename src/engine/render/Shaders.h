#pragma once

namespace Engine {

// Names of the built-in shaders a material can ask for, and the inputs they read.
// Every lit shader reads "_MainTex" (diffuse texture, white when unset) and "_Color" (tint).
namespace Shaders {
// Diffuse texture and colour, directional light, ambient light and shadows.
inline constexpr const char* LIT = "Quarn/Lit";
// Lit, with the texture coordinates shifted by "_UvOffset" (x, y): frames of an atlas.
inline constexpr const char* LIT_UV_OFFSET = "Quarn/LitUvOffset";
// LitUvOffset over a layered "_MainTex" (see Texture::Layered): "_UvOffset" w picks the layer, so
// instances that show different atlases of one size still draw together.
inline constexpr const char* LIT_UV_OFFSET_LAYERS = "Quarn/LitUvOffsetLayers";
// Lit build-up effect: "_alphaclamp" (0 to 1) is how much of the model has appeared,
// "_color" tints the model by its alpha (a fading construction glow).
inline constexpr const char* BUILD_DISSOLVE = "Quarn/BuildDissolve";
// Texture times colour, no light; opaque.
inline constexpr const char* UNLIT = "Quarn/Unlit";
// Texture times colour, no light, alpha-blended: effects.
inline constexpr const char* UNLIT_TRANSPARENT = "Quarn/UnlitTransparent";
} // namespace Shaders

} // namespace Engine
