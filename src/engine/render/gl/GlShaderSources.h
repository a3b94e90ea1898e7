#pragma once

#include <string>

namespace Engine::GlShaderSources {

// Sources without a #version line; the backend puts the platform's line in front
// ("#version 330 core" on desktop, "#version 300 es" on phones). Written once, in the
// subset both dialects share.

// What the scene's and the shadow pass's vertex shaders share, put in front of them: which
// instance shows which part of a mesh that joins parts, and how a spinning instance turns.
extern const char* const INSTANCE_PLACEMENT;
// Scene vertex shader: per-instance model matrices arrive as attributes 3 to 6.
extern const char* const SCENE_VERTEX;
// Scene fragment shader; the built-in shaders differ by the defines LIT, DISSOLVE and TRANSPARENT.
extern const char* const SCENE_FRAGMENT;
// Depth-only pass into the shadow map.
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;
// The UI pass.
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;
// The scene, drawn smaller than the screen, stretched over it: one triangle that covers the
// screen, its corners made from the vertex number (no vertex buffer).
extern const char* const UPSCALE_VERTEX;
extern const char* const UPSCALE_FRAGMENT;

} // namespace Engine::GlShaderSources
