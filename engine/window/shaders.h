/*
 * Shades the two passes from per-vertex and per-instance inputs. Mesh data goes through world
 * space, where light and fog are computed, and then to clip space; UI data goes straight from
 * screen units to clip space. The attribute locations and uniform names are a contract with the
 * code that sets them, so both sides change together.
 */
#pragma once
// The shaders of the window's two passes, written for "#version 300 es" (gl.h adds the version
// line): lit, textured, fogged instances for the scene, and rounded boxes and glyphs for the UI.
namespace engine::window {

// A mat4 attribute fills four locations, 2 to 5, which is why the colour starts at 6.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec2 aUv;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
void main() {
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aModel) * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Expects a unit-length uLightDirection. Fog keeps exp(-density * distance) of the colour: density
// 0.02 at 50 units leaves about 37 per cent.
inline constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
uniform float uUnlit;
out vec4 fragColor;
void main() {
    // Untextured batches sample a white pixel, so one shader serves both.
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
    vec3 color = mix(lit, base.rgb, uUnlit);
    float fog = exp(-uFogDensity * length(vWorld - uEye));
    fragColor = vec4(mix(uFogColor, color, clamp(fog, 0.0, 1.0)), base.a);
}
)";

// Maps 0..uScreen to -1..1 without flipping y, so position 0 is the bottom edge in clip space.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBox;
layout(location = 4) in vec2 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vBox;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vBox = aBox;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vParams.y picks the mode: 0 box, 1 glyph, 2 image. For boxes, vParams.x is the corner radius and
// vBox holds the offset from the centre and the half size. Alpha is 0.5 on the edge and reaches 1
// half a unit inside.
inline constexpr const char* kUiFragment = R"(
uniform sampler2D uAtlas;
uniform sampler2D uImage;
in vec2 vUv;
in vec4 vColor;
in vec4 vBox;
in vec2 vParams;
out vec4 fragColor;
void main() {
    float alpha;
    if (vParams.y > 1.5) {
        fragColor = vColor * texture(uImage, vUv);
        return;
    }
    if (vParams.y > 0.5) {
        alpha = texture(uAtlas, vUv).r;
    } else {
        // Distance to the rounded box's edge, so corners stay smooth at any size.
        vec2 q = abs(vBox.xy) - vBox.zw + vec2(vParams.x);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.x;
        alpha = clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace engine::window
