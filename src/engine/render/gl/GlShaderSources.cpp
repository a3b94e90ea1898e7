#include "engine/render/gl/GlShaderSources.h"

namespace Engine::GlShaderSources {

const char* const SCENE_VERTEX = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Model0;
layout(location = 4) in vec4 a_Model1;
layout(location = 5) in vec4 a_Model2;
layout(location = 6) in vec4 a_Model3;
layout(location = 7) in vec4 a_Color;
layout(location = 8) in vec4 a_UvOffset;
layout(location = 9) in float a_Part;

// A mesh that joins parts shows, in instance i, only the vertices of part i + 1 (0: not a part).
const vec4 HIDDEN = vec4(2.0, 2.0, 2.0, 1.0); // outside the view: such triangles are dropped
bool ShowsPart(float part) {
    return part < 0.5 || abs(part - 1.0 - float(gl_InstanceID)) < 0.5;
}

uniform mat4 u_ViewProjection;
uniform mat4 u_WorldToShadow;

flat out vec4 v_Color;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_ShadowPos;
out float v_LocalY;

void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = mat3(model) * a_Normal;
    v_Color = a_Color;
    v_Uv = a_Uv + a_UvOffset.xy;
    v_ShadowPos = u_WorldToShadow * world;
    v_LocalY = a_Position.y;
    gl_Position = u_ViewProjection * world;
    if (!ShowsPart(a_Part)) {
        gl_Position = HIDDEN;
    }
}
)";

const char* const SCENE_FRAGMENT = R"(
flat in vec4 v_Color;
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_ShadowPos;
in float v_LocalY;

uniform sampler2D u_MainTex;
uniform highp sampler2DShadow u_ShadowMap;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform float u_ShadowStrength;
uniform float u_ReceiveShadows;
uniform float u_AlphaClamp;
uniform float u_Blended;
uniform vec4 u_DissolveColor;
uniform vec2 u_BoundsY;

out vec4 o_Color;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float ShadowVisibility(vec3 n) {
    if (u_ReceiveShadows < 0.5) {
        return 1.0;
    }
    vec3 p = v_ShadowPos.xyz / v_ShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    float slope = 1.0 - clamp(dot(n, -u_LightDir), 0.0, 1.0);
    float bias = 0.0008 + 0.002 * slope;
    vec2 texel = vec2(1.0) / vec2(textureSize(u_ShadowMap, 0));
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            sum += texture(u_ShadowMap, vec3(p.xy + vec2(float(x), float(y)) * texel, p.z - bias));
        }
    }
    return sum / 9.0;
}

void main() {
    vec4 albedo = texture(u_MainTex, v_Uv) * v_Color;
#ifdef DISSOLVE
    // Builds up from the bottom with a ragged front; the front glows in the effect colour.
    float height = (v_LocalY - u_BoundsY.x) / max(u_BoundsY.y - u_BoundsY.x, 0.0001);
    float front = height * 0.85 + Hash(floor(v_WorldPos * 6.0)) * 0.15;
    if (front > u_AlphaClamp * 1.0001) {
        discard;
    }
    float edge = (u_AlphaClamp < 0.999 && u_AlphaClamp - front < 0.05) ? 1.0 : 0.0;
    albedo.rgb = mix(albedo.rgb, u_DissolveColor.rgb, max(u_DissolveColor.a * 0.55, edge * 0.9));
#endif
#ifdef LIT
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, -u_LightDir), 0.0);
    float shade = 1.0 - u_ShadowStrength * (1.0 - ShadowVisibility(n));
    // A little sky light from above keeps tops bright and sides readable.
    vec3 ambient = u_Ambient * (0.85 + 0.15 * n.y);
    vec3 color = albedo.rgb * (ambient + u_LightColor * diffuse * shade);
#else
    vec3 color = albedo.rgb;
#endif
#ifdef TRANSPARENT
    o_Color = vec4(color, albedo.a);
#else
    o_Color = vec4(color, u_Blended > 0.5 ? albedo.a : 1.0);
#endif
}
)";

const char* const SHADOW_VERTEX = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Model0;
layout(location = 4) in vec4 a_Model1;
layout(location = 5) in vec4 a_Model2;
layout(location = 6) in vec4 a_Model3;
layout(location = 9) in float a_Part;

// A mesh that joins parts shows, in instance i, only the vertices of part i + 1 (0: not a part).
const vec4 HIDDEN = vec4(2.0, 2.0, 2.0, 1.0); // outside the view: such triangles are dropped
bool ShowsPart(float part) {
    return part < 0.5 || abs(part - 1.0 - float(gl_InstanceID)) < 0.5;
}

uniform mat4 u_WorldToShadow;

void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    gl_Position = u_WorldToShadow * model * vec4(a_Position, 1.0);
    if (!ShowsPart(a_Part)) {
        gl_Position = HIDDEN;
    }
}
)";

const char* const SHADOW_FRAGMENT = R"(
out vec4 o_Color;
void main() {
    o_Color = vec4(1.0);
}
)";

const char* const UI_VERTEX = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;

uniform vec2 u_ScreenSize;

out vec2 v_Uv;
out vec4 v_Color;

void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const UI_FRAGMENT = R"(
in vec2 v_Uv;
in vec4 v_Color;

uniform sampler2D u_Texture;
uniform float u_AlphaOnly;
uniform float u_Grey;

out vec4 o_Color;

void main() {
    vec4 t = texture(u_Texture, v_Uv);
    if (u_AlphaOnly > 0.5) {
        t = vec4(1.0, 1.0, 1.0, t.r);
    }
    vec4 c = t * v_Color;
    if (u_Grey > 0.5) {
        c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    }
    o_Color = c;
}
)";

const char* const UPSCALE_VERTEX = R"(
out vec2 v_Uv;

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const UPSCALE_FRAGMENT = R"(
in vec2 v_Uv;

uniform sampler2D u_Texture;

out vec4 o_Color;

void main() {
    o_Color = vec4(texture(u_Texture, v_Uv).rgb, 1.0);
}
)";

} // namespace Engine::GlShaderSources
