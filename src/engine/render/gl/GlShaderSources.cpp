#include "engine/render/gl/GlShaderSources.h"

namespace Engine::GlShaderSources {

const char* const INSTANCE_PLACEMENT = R"(
// A mesh that joins parts shows, in instance i, only the vertices of part i + 1 (0: not a part).
const vec4 HIDDEN = vec4(2.0, 2.0, 2.0, 1.0); // outside the view: such triangles are dropped
bool ShowsPart(float part) {
    return part < 0.5 || abs(part - 1.0 - float(gl_InstanceID)) < 0.5;
}

// A spinning instance (a_UvOffset.z radians a second since the time a_UvOffset.w) turns about
// the world's up axis through its origin; any other is drawn as its matrix places it.
uniform float u_Time;
mat4 Spun(mat4 model, vec2 spin) {
    if (spin.x == 0.0) {
        return model;
    }
    float angle = spin.x * (u_Time - spin.y);
    float c = cos(angle);
    float s = sin(angle);
    mat4 turned = model;
    for (int i = 0; i < 3; ++i) {
        turned[i].x = c * model[i].x + s * model[i].z;
        turned[i].z = c * model[i].z - s * model[i].x;
    }
    return turned;
}
)";

// Part 3 shows in instance 2, as 3 - 1 - 2 = 0, and is hidden in instance 1, where the difference
// is 1. v_LocalY is taken before the model matrix, so the dissolve follows the mesh's own height
// wherever the instance stands.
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

uniform mat4 u_ViewProjection;
uniform mat4 u_WorldToShadow;

flat out vec4 v_Color;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_ShadowPos;
out float v_LocalY;
flat out float v_Layer;

void main() {
    mat4 model = Spun(mat4(a_Model0, a_Model1, a_Model2, a_Model3), a_UvOffset.zw);
    vec4 world = model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = mat3(model) * a_Normal;
    v_Color = a_Color;
    v_Uv = a_Uv + a_UvOffset.xy;
    v_ShadowPos = u_WorldToShadow * world;
    v_LocalY = a_Position.y;
    v_Layer = a_UvOffset.z == 0.0 ? a_UvOffset.w : 0.0; // a spinning instance has its spin there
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
flat in float v_Layer;

#ifdef LAYERS
uniform highp sampler2DArray u_MainTex;
#else
uniform sampler2D u_MainTex;
#endif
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

#ifdef DISSOLVE
// Construction. Below "_alphaclamp" (0 to 1 of the model's height) the model is finished; above
// it stands its blueprint: flat blue with a grid of light lines on every face. A glowing line in
// the colour of "_color" runs where the two meet. Once finished ("_alphaclamp" 1), a band of that
// colour sweeps up the model while the alpha of "_color" fades from 1 to 0 (over a second).
const vec3 BLUEPRINT = vec3(0.13, 0.36, 0.72);
const vec3 BLUEPRINT_LINE = vec3(0.80, 0.91, 1.0);

// 1 on the blueprint's grid (lines every quarter unit along the two world axes across the face),
// 0 between; about a pixel and a half wide at any distance, without stairs.
float GridLine(vec3 n) {
    vec3 a = abs(n);
    vec2 p = a.y >= max(a.x, a.z) ? v_WorldPos.xz : (a.x >= a.z ? v_WorldPos.zy : v_WorldPos.xy);
    vec2 cell = p * 4.0;
    vec2 d = abs(fract(cell - 0.5) - 0.5) / max(fwidth(cell), vec2(0.0001));
    return 1.0 - clamp(min(d.x, d.y) - 0.75, 0.0, 1.0);
}

vec3 BuildUp(vec3 finished, vec3 n, float diffuse) {
    float height = (v_LocalY - u_BoundsY.x) / max(u_BoundsY.y - u_BoundsY.x, 0.0001);
    float soft = max(fwidth(height), 0.0005);
    vec3 glow = u_DissolveColor.rgb;
    if (u_AlphaClamp >= 0.999) {
        float fade = u_DissolveColor.a;
        float sweep = mix(1.2, -0.2, fade);
        float band = 1.0 - smoothstep(0.02, 0.14 + soft, abs(height - sweep));
        return mix(finished, glow, max(band * 0.75, fade * 0.2));
    }
    vec3 color = finished;
    if (height > u_AlphaClamp) {
        color = mix(BLUEPRINT * (0.72 + 0.28 * diffuse), BLUEPRINT_LINE, GridLine(n));
    }
    // The line itself, and a warm halo fading down into the part just finished.
    float below = u_AlphaClamp - height;
    float edge = 1.0 - smoothstep(0.018, 0.018 + soft, abs(below));
    float halo = below > 0.0 ? 0.5 * (1.0 - smoothstep(0.0, 0.12, below)) : 0.0;
    return mix(color, glow, max(edge, halo));
}
#endif

void main() {
#ifdef LAYERS
    vec4 albedo = texture(u_MainTex, vec3(v_Uv, v_Layer)) * v_Color;
#else
    vec4 albedo = texture(u_MainTex, v_Uv) * v_Color;
#endif
#ifdef LIT
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, -u_LightDir), 0.0);
    float shade = 1.0 - u_ShadowStrength * (1.0 - ShadowVisibility(n));
    // A little sky light from above keeps tops bright and sides readable.
    vec3 ambient = u_Ambient * (0.85 + 0.15 * n.y);
    vec3 color = albedo.rgb * (ambient + u_LightColor * diffuse * shade);
#ifdef DISSOLVE
    color = BuildUp(color, n, diffuse);
#endif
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
layout(location = 8) in vec4 a_UvOffset;
layout(location = 9) in float a_Part;

uniform mat4 u_WorldToShadow;

void main() {
    mat4 model = Spun(mat4(a_Model0, a_Model1, a_Model2, a_Model3), a_UvOffset.zw);
    gl_Position = u_WorldToShadow * model * vec4(a_Position, 1.0);
    if (!ShowsPart(a_Part)) {
        gl_Position = HIDDEN;
    }
}
)";

// The colour goes nowhere, as the shadow framebuffer has no draw buffer; the pass is run for its
// depth.
const char* const SHADOW_FRAGMENT = R"(
out vec4 o_Color;
void main() {
    o_Color = vec4(1.0);
}
)";

// Positions are in pixels from the bottom left: on a screen 800 wide, x = 200 becomes 200 / 800 *
// 2 - 1 = -0.5.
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

// With u_AlphaOnly the red channel serves as coverage and the vertex colour gives the hue. Grey
// comes after the tint, so tinted images lose their colour too; pure red turns into 0.299.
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
