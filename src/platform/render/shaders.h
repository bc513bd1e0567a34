/*
 * Holds the GPU programs that draw meshes, the sky, particles, text in the world and the 2D
 * interface. Each vertex source pairs with the fragment source that follows it, and the two must
 * agree on the names and types of their out and in variables or the program fails to link. The
 * layout locations are the contract with the vertex buffers, so renumbering one means changing the
 * code that feeds it. Preprocessor symbols pick the path through the mesh, particle and interface
 * fragment sources, so they must be defined ahead of the source text.
 */
#pragma once
// Shader sources, written once in GLSL ES 3.00 style without a #version line; the loader puts
// "#version 330 core" in front on desktop and "#version 300 es" (with precision) on the web.
namespace platform::shaders {

// The model matrix arrives as four column attributes. The normal's shortcut needs axes at right
// angles; a sheared matrix would tilt the lighting. With a scale of 2 along x, s2.x is 4: the
// normal's x is divided by 4, then multiplied by a column of length 2, which leaves 1/2, the
// inverse scale. The floor of 1e-8 keeps an axis scaled to zero from dividing by zero. vPos stays
// in world space because the fragment stage measures the view direction and point light distances
// from it.
inline const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iBase;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vBase;
out vec3 vEmission;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 wp = m * vec4(aPos, 1.0);
  vPos = wp.xyz;
  // Inverse-transpose of a rotation-and-scale matrix without inverting it: divide by the squared
  // axis scales, then rotate (the lengths are normalised in the fragment shader).
  vec3 s2 = vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz));
  vNormal = mat3(m) * (aNormal / max(s2, vec3(1e-8)));
  vUV = aUV;
  vBase = iBase * aColor;
  vEmission = iEmission.rgb;
  gl_Position = uViewProj * wp;
}
)";

// Compiled as lit (POINT_LIGHTS set to the number of point lights); with UNLIT for unlit
// materials; with UNLIT and PLAIN for unlit ones that do not glow. A software rasteriser runs both sides of a branch for every pixel, so each
// variant leaves out what its meshes do not need.
inline const char* kLitFragment = R"(
in vec3 vPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vBase;
in vec3 vEmission;
uniform sampler2D uTex;
uniform int uOrtho;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
#ifndef UNLIT
uniform vec3 uSunDir;    // towards the light
uniform vec3 uSunColor;  // colour x intensity, black when there is no sun
uniform vec3 uAmbTop;
uniform vec3 uAmbHorizon;
uniform vec3 uAmbBottom;
// The point lights' count is built in (one variant per count): a loop over a count known only
// while drawing, indexing the light arrays, costs a software rasteriser more than the lights.
#if POINT_LIGHTS > 0
uniform vec4 uPointPos[POINT_LIGHTS];  // xyz and range
uniform vec3 uPointColor[POINT_LIGHTS];
#endif
#endif
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 base = vBase * texture(uTex, vUV);
#ifdef PLAIN
  fragColor = base;  // unlit and not glowing: the colour is all there is
#else
  vec3 n = normalize(vNormal);
  vec3 v = uOrtho == 1 ? -uCamForward : normalize(uCamPos - vPos);
#ifdef UNLIT
  vec3 col = base.rgb;
#else
  float up = n.y;
  vec3 amb = up >= 0.0 ? mix(uAmbHorizon, uAmbTop, up) : mix(uAmbHorizon, uAmbBottom, -up);
  float ndl = max(dot(n, uSunDir), 0.0);
  vec3 h = normalize(uSunDir + v);
  // x^32 by squaring: a software rasteriser's pow is a log and an exp on every pixel.
  float s = max(dot(n, h), 0.0);
  s *= s;
  s *= s;
  s *= s;
  s *= s;
  s *= s;
  float specular = ndl > 0.0 ? s * 0.2 : 0.0;
  vec3 col = base.rgb * (amb + uSunColor * ndl) + uSunColor * specular;
#if POINT_LIGHTS > 0
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 d = uPointPos[i].xyz - vPos;
    float dist = length(d);
    float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
    col += base.rgb * uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * att * att;
  }
#endif
#endif
  // Emission glows: added in full, and stronger towards the silhouette so it reads as light.
  float edge = 1.0 - clamp(abs(dot(n, v)), 0.0, 1.0);
  col += vEmission * (1.0 + 1.2 * edge * edge);
  fragColor = vec4(col, base.a);
#endif
}
)";

// Needs no vertex attributes: drawing three vertices gives gl_VertexID 0, 1 and 2, which become
// the corners (-1,-1), (3,-1) and (-1,3), and clipping trims the triangle to the viewport. Depth
// comes out as exactly 1, so against a buffer cleared to 1 the depth test has to accept equal
// values. vFar is passed on before its divide by w, because only the undivided value is linear
// across the screen.
inline const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
  // One triangle that covers the viewport.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // The far point under each pixel, unprojected here: it is linear across the screen, so the
  // interpolation gives every pixel its own exactly, without a matrix product per pixel.
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);  // the far plane: drawn behind everything, where nothing was
}
)";

// An orthographic camera has one view direction, so the whole sky takes a single colour. Otherwise
// the direction runs from the camera to the unprojected far point. Below the horizon the blend
// uses a square root: y = -0.25 is already halfway to uBottom. The halo adds s^48 * 0.5 and s^6 *
// 0.12, a tight glow and a wide one, so looking straight at the sun adds 1.62 times uSunColor with
// the disc.
inline const char* kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uCamPos;
uniform int uOrtho;
uniform vec3 uCamForward;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunColor;
uniform vec3 uSunDir;  // towards the sun
uniform float uSunSize;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 dir;
  if (uOrtho == 1) {
    dir = uCamForward;
  } else {
    dir = normalize(vFar.xyz / vFar.w - uCamPos);
  }
  float y = dir.y;
  vec3 col = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uBottom, sqrt(-y));
  // Powers of s by squaring: cheaper than pow on a software rasteriser, and the same numbers.
  float s = max(dot(dir, uSunDir), 0.0);
  float disc = smoothstep(1.0 - uSunSize * 0.05, 1.0 - uSunSize * 0.04, s);
  float s2 = s * s, s4 = s2 * s2, s16 = s4 * s4 * s4 * s4;
  float halo = s16 * s16 * s16 * 0.5 + s4 * s2 * 0.12;
  col += uSunColor * (disc + halo);
  fragColor = vec4(col, 1.0);
}
)";

// Turns the corner by iRot radians, then spreads it along uRight and uUp, so the quad faces
// whichever way those two span. Corners are expected from -0.5 to 0.5, as the UV is the corner
// plus 0.5; iPosSize.w is therefore the full side. The UV comes from the unturned corner, so the
// picture turns with the quad.
inline const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iRot;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUV;
out vec4 vColor;
void main() {
  float c = cos(iRot);
  float s = sin(iRot);
  vec2 r = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c);
  vec3 wp = iPosSize.xyz + (uRight * r.x + uUp * r.y) * iPosSize.w;
  vUV = aCorner + 0.5;
  vColor = iColor;
  gl_Position = uViewProj * vec4(wp, 1.0);
}
)";

// Compiled twice: with SOFT for soft round dots (no texture), and as is for textured particles.
inline const char* kParticleFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef SOFT
  float d = length(vUV - 0.5) * 2.0;
  float a = exp(-d * d * 3.0) * (1.0 - smoothstep(0.75, 1.0, d));
  fragColor = vec4(vColor.rgb, vColor.a * a);
#else
  fragColor = texture(uTex, vUV) * vColor;
#endif
}
)";

// Only uViewProj is applied, so positions must already be in world space. Colour, outline and
// width travel with the vertices, which lets labels of different styles share one draw. The width
// is in distance-field units: 0.1 moves the outer edge from 0.5 to 0.4 in the fragment stage.
inline const char* kTextVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aOutlineWidth;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec4 vOutline;
out float vWidth;
void main() {
  vUV = aUV;
  vColor = aColor;
  vOutline = aOutline;
  vWidth = aOutlineWidth;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Distance-field text: 0.5 is the glyph's edge; an outline extends it outwards.
inline const char* kTextFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec4 vOutline;
in float vWidth;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
  float d = texture(uAtlas, vUV).r;
  float w = max(fwidth(d) * 0.75, 1e-4);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  vec4 col = vColor;
  if (vWidth > 0.0) {
    float outer = smoothstep(0.5 - vWidth - w, 0.5 - vWidth + w, d);
    col = mix(vec4(vOutline.rgb, vOutline.a * outer), vColor, fill);
    fragColor = vec4(col.rgb, col.a);
  } else {
    fragColor = vec4(col.rgb, col.a * fill);
  }
}
)";

// Maps canvas units with the origin at the bottom left to clip space: on a 720 x 1280 canvas,
// (360, 640) lands on (0, 0). Depth is constant, so overlap follows draw order. For shapes, aShape
// holds the half size, corner radius and border width; for text, its w is the outline width. With
// half size 50 x 20 and radius 10, the local point (50, 0) gives q = (10, -10) and distance 10 + 0
// - 10 = 0, the edge, where cover is 0.5.
inline const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aColor2;
layout(location = 6) in float aMode;
uniform vec2 uCanvas;
out vec2 vUV;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vColor2;
out float vMode;
void main() {
  vUV = aUV;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vColor2 = aColor2;
  vMode = aMode;
  gl_Position = vec4(aPos / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Compiled once for each kind of 2D quad (UI_SHAPE, UI_IMAGE, UI_TEXT, UI_FLAT): a software rasteriser
// would otherwise shade every pixel with all three.
inline const char* kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vColor2;
in float vMode;
uniform sampler2D uTex;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
#if defined(UI_SHAPE)
  // Rounded box distance: negative inside.
  vec2 q = abs(vLocal) - vShape.xy + vShape.z;
  float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  float fw = max(fwidth(dist), 1e-3);
  float cover = clamp(0.5 - dist / fw, 0.0, 1.0);
  vec4 c = vColor;
  if (vShape.w > 0.0) {
    float inner = clamp(0.5 - (dist + vShape.w) / fw, 0.0, 1.0);
    c = mix(vColor2, vColor, inner);
  }
  fragColor = vec4(c.rgb, c.a * cover);
#elif defined(UI_IMAGE)
  fragColor = texture(uTex, vUV) * vColor;
#elif defined(UI_FLAT)
  fragColor = vColor;
#else
  float d = texture(uAtlas, vUV).r;
  float w = max(fwidth(d) * 0.75, 1e-4);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  if (vShape.w > 0.0) {
    float outer = smoothstep(0.5 - vShape.w - w, 0.5 - vShape.w + w, d);
    fragColor = mix(vec4(vColor2.rgb, vColor2.a * outer), vColor, fill);
  } else {
    fragColor = vec4(vColor.rgb, vColor.a * fill);
  }
#endif
}
)";

}  // namespace platform::shaders
