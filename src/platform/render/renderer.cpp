/*
 * Draws one frame per engine Draw phase with OpenGL: the registered cameras, meshes, labels,
 * lights and particles first, then the recorded 2D, into a multisampled buffer that is resolved
 * for the window or for read-back. A Renderer holds the engine hooks and the frame rectangle,
 * while its Backend owns the GL objects, the mesh and texture caches and the scratch lists that
 * RenderFrame refills for each camera. A context has to be attached or created before anything is
 * drawn; until then a frame just drops its 2D record. Caches follow revision numbers, so a mesh,
 * picture or font atlas is uploaded again when its revision changes. GL objects are released with
 * their context current, which is why tear-down makes the offscreen context current before
 * destroying the Backend.
 */
#include "platform/render/renderer.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/gl_context.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen.h"
#include "platform/render/shaders.h"
#include "platform/render/text_mesh.h"
#include "platform/render/texture.h"

namespace platform {
namespace {

// `defines` ("#define NAME\n" lines) pick a variant of a shader written with #ifdef.
std::string WithVersion(const char* body, const char* defines) {
#ifdef __EMSCRIPTEN__
  // GLSL wants the version directive ahead of everything else, so the variant's defines go between
  // this header and the body. ES fragment shaders have no default float precision, hence the
  // precision lines.
  return std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n") + defines + body;
#else
  return std::string("#version 330 core\n") + defines + body;
#endif
}

// Returns a shader the caller must delete, or 0 on failure with the driver's message appended to
// log, which may already hold earlier messages.
GLuint Compile(GLenum type, const char* body, std::string& log, const char* defines = "") {
  std::string src = WithVersion(body, defines);
  const char* p = src.c_str();
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    log += buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Builds both stages with the same defines, so an #ifdef sees one variant on both sides of the
// link. Both are compiled before either is checked, which puts the errors of both into log.
// Returns 0 on failure and leaves no GL object behind.
GLuint Program(const char* vs, const char* fs, std::string& log, const char* defines = "") {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, log, defines), f = Compile(GL_FRAGMENT_SHADER, fs, log, defines);
  if (!v || !f) {
    if (v) glDeleteShader(v);  // the half that compiled is not kept
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader just marks it; GL frees it together with the program, so nobody
  // has to keep the two names.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
    log += buf;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// 16 + 4 + 4 floats. MeshFor feeds them to the shader as six four-float attributes and RenderFrame
// fills them by fixed index, so the three places must change together.
constexpr int kLitFloats = 24;  // model matrix, base colour, emission
// Position 3, size 1, colour 4, rotation in radians 1. Halos and particles share this layout and
// one buffer.
constexpr int kParticleFloats = 9;
// Position 3, uv 2, colour 4, outline colour 4, outline width 1.
constexpr int kTextFloats = 14;

// One sub-mesh of one renderer as seen by one camera. The pointers are borrowed; the lists holding
// these items are emptied before the next camera collects its own.
struct MeshItem {
  const Mesh* mesh;
  int sub;
  const Material* material;
  const Texture2D* texture;
  float distance;
  int order;
  bool mirrored;  // its matrix turns it inside out: the other winding faces the camera
  float data[kLitFloats];
};

struct ParticleBatch {
  const Material* material;  // null: soft additive dots
  const Texture2D* texture;
  bool additive;
  float distance;
  uint32_t first, count;  // instances in the particle scratch
};

// The range check comes first because shifting a 32-bit value by 32 or more, or by a negative
// amount, is undefined. A mask of 5 (binary 101) accepts layers 0 and 2; a layer outside 0 to 31
// is in no mask.
bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

}  // namespace

// There is no destructor that frees the GL objects: the owner calls Destroy() with the right
// context current, or lets them go with the context.
struct Renderer::Backend {
  // A zero vao marks an entry whose GL objects have not been generated yet.
  struct MeshGL {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint32_t revision = 0;
    int64_t lastUsed = 0;  // frame
  };
  int64_t frame = 0;
  // The weak reference lets a picture be freed while it is still cached here, and tells later
  // whether the address still belongs to the same owner.
  struct TexGL {
    std::weak_ptr<Texture2D> ref;
    GLuint id = 0;
    uint32_t revision = 0;
  };

  static constexpr int kMaxPointLights = 8;
  GLuint lit[kMaxPointLights + 1] = {};  // by the number of point lights; made when first needed
  GLuint unlit = 0, plain = 0, sky = 0, text = 0;
  GLuint particle[2] = {};  // textured, soft
  static constexpr int kUiKinds = 4;
  GLuint ui[kUiKinds] = {};  // by Draw2D::Vertex::mode: shapes, images, text, flat fills
  // Shared by the lit, unlit and plain programs. MeshUniforms fills it by position, so a field
  // added or moved here needs the same change there.
  struct LitUniforms {
    GLint viewProj, tex, ortho, camPos, camFwd, sunDir, sunColor, ambTop, ambHor, ambBot, pointPos, pointColor;
  } litU[kMaxPointLights + 1]{}, unlitU{}, plainU{};
  struct {
    GLint invViewProj, camPos, ortho, camFwd, top, horizon, bottom, sunColor, sunDir, sunSize;
  } skyU{};
  struct {
    GLint viewProj, right, up, tex;
  } partU[2]{};  // textured, soft
  struct {
    GLint viewProj, atlas;
  } textU{};
  struct {
    GLint canvas, tex, atlas;
  } uiU[kUiKinds]{};

  // One buffer serves every mesh: each mesh's vertex array points at it, and drawItems refills it
  // before each batch. Its name must therefore stay the same for as long as cached meshes exist.
  GLuint instanceVbo = 0;
  GLuint particleVao = 0, particleQuad = 0, particleInst = 0;
  GLuint textVao = 0, textVbo = 0;
  GLuint uiVao = 0, uiVbo = 0;
  // A core profile refuses to draw without a bound vertex array, even when the shader reads no
  // attributes, as with the sky triangle.
  GLuint emptyVao = 0;
  GLuint whiteTex = 0;
  GLuint fontTex[2] = {0, 0};
  uint32_t fontRev[2] = {0, 0};

  GLuint msFbo = 0, msColor = 0, msDepth = 0, resolveFbo = 0, resolveTex = 0;
  int fbW = 0, fbH = 0, samples = 0;
  // Samples a frame may have in all (VOLLEYRA_SAMPLE_BUDGET, set by the page from the fill rate it
  // measured); a larger frame gets fewer samples a pixel. 0: no limit.
  double sampleBudget = 0;
  // Halves the sample count until the whole frame fits the budget. At 1920 x 1080 with 4 samples a
  // frame has 8,294,400; under a budget of 5,000,000 it drops to 2 samples (4,147,200). Under
  // 2,000,000 it reaches 1, which is returned as 0, meaning no multisampling.
  int SamplesWithin(int w, int h) const {
    int s = samples;
    while (s > 1 && sampleBudget > 0 && static_cast<double>(w) * h * s > sampleBudget) s /= 2;
    return s > 1 ? s : 0;
  }

  // Keyed by the mesh's uid, while textures are keyed by address; an address can be reused, which
  // is why textures go through Track() and meshes do not.
  std::unordered_map<uint32_t, MeshGL> meshes;
  std::unordered_map<const Texture2D*, TexGL> textures;

  // Scratch reused every frame so a steady frame allocates nothing.
  std::vector<MeshItem> opaque, blended;
  // Indices into the sorted item list, end exclusive. The smallest distance in the run is kept so
  // whole batches can be ordered nearest first.
  struct Batch {
    size_t begin, end;  // a run of items drawn in one call
    float nearest;
    int queue;
  };
  std::vector<Batch> batches;
  std::vector<float> instances;
  std::vector<float> uploadScratch;
  std::vector<float> particleData;
  std::vector<float> haloData;
  std::vector<ParticleBatch> particleBatches;
  std::vector<float> textData[2];
  std::vector<GlyphQuad> glyphs;
  std::vector<Camera*> cameras;

  // Needs a current context. Any shader that fails to build ends the set-up before buffers are
  // made, and the handles that exist by then stay in place for Destroy(). The final glGetError
  // also fails the set-up for an error recorded earlier in this context.
  bool Init(std::string& log) {
    unlit = Program(shaders::kLitVertex, shaders::kLitFragment, log, "#define UNLIT\n");
    plain = Program(shaders::kLitVertex, shaders::kLitFragment, log, "#define UNLIT\n#define PLAIN\n");
    sky = Program(shaders::kSkyVertex, shaders::kSkyFragment, log);
    particle[0] = Program(shaders::kParticleVertex, shaders::kParticleFragment, log);
    particle[1] = Program(shaders::kParticleVertex, shaders::kParticleFragment, log, "#define SOFT\n");
    text = Program(shaders::kTextVertex, shaders::kTextFragment, log);
    const char* uiKinds[kUiKinds] = {"#define UI_SHAPE\n", "#define UI_IMAGE\n", "#define UI_TEXT\n", "#define UI_FLAT\n"};
    bool uiOk = true;
    // The &= does not short-circuit, so all kinds are built and log collects the errors of each
    // one.
    for (int k = 0; k < kUiKinds; ++k) uiOk &= (ui[k] = Program(shaders::kUiVertex, shaders::kUiFragment, log, uiKinds[k])) != 0;
    // The lit program without point lights is built here rather than on demand, because
    // RenderFrame falls back to it when a variant with point lights fails.
    if (!Lit(0, log) || !unlit || !plain || !sky || !particle[0] || !particle[1] || !text || !uiOk) return false;
    auto L = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    unlitU = MeshUniforms(unlit);
    plainU = MeshUniforms(plain);
    skyU = {L(sky, "uInvViewProj"), L(sky, "uCamPos"), L(sky, "uOrtho"), L(sky, "uCamForward"), L(sky, "uTop"),
            L(sky, "uHorizon"), L(sky, "uBottom"), L(sky, "uSunColor"), L(sky, "uSunDir"), L(sky, "uSunSize")};
    for (int k = 0; k < 2; ++k)
      partU[k] = {L(particle[k], "uViewProj"), L(particle[k], "uRight"), L(particle[k], "uUp"), L(particle[k], "uTex")};
    textU = {L(text, "uViewProj"), L(text, "uAtlas")};
    for (int k = 0; k < kUiKinds; ++k) uiU[k] = {L(ui[k], "uCanvas"), L(ui[k], "uTex"), L(ui[k], "uAtlas")};

    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(1, &emptyVao);

    // Particles: one unit quad, instanced.
    glGenVertexArrays(1, &particleVao);
    glBindVertexArray(particleVao);
    glGenBuffers(1, &particleQuad);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuad);
    // Two triangles spanning -0.5 to 0.5, so a particle's size is its full width and not its
    // radius.
    const float quad[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleInst);
    glBindBuffer(GL_ARRAY_BUFFER, particleInst);
    const GLsizei ps = kParticleFloats * sizeof(float);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ps, nullptr);
    // A divisor of 1 advances the attribute once per particle instead of once per corner. The
    // pointers set here start at instance 0; RenderFrame moves them to the start of each batch.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(8 * sizeof(float)));
    glVertexAttribDivisor(3, 1);

    // World text: plain triangles.
    glGenVertexArrays(1, &textVao);
    glBindVertexArray(textVao);
    glGenBuffers(1, &textVbo);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo);
    const GLsizei ts = kTextFloats * sizeof(float);
    // The sizes add up to kTextFloats: 3 + 2 + 4 + 4 + 1 = 14, giving offsets 0, 3, 5, 9 and 13.
    // The loop index is also the attribute location.
    const int textSizes[5] = {3, 2, 4, 4, 1};
    for (int i = 0, off = 0; i < 5; off += textSizes[i], ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, textSizes[i], GL_FLOAT, GL_FALSE, ts, reinterpret_cast<void*>(off * sizeof(float)));
    }

    // 2D.
    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    glGenBuffers(1, &uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    const GLsizei us = sizeof(Draw2D::Vertex);
    // Seven attributes of 19 floats at offsets 0, 2, 4, 8, 10, 14 and 18. The stride is the size
    // of Draw2D::Vertex, so its fields must keep this order and these widths.
    const int uiSizes[7] = {2, 2, 4, 2, 4, 4, 1};
    for (int i = 0, off = 0; i < 7; off += uiSizes[i], ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, uiSizes[i], GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(off * sizeof(float)));
    }
    glBindVertexArray(0);

    // One white pixel bound wherever a draw has no usable picture, so the sampler has something
    // complete to read.
    glGenTextures(1, &whiteTex);
    glBindTexture(GL_TEXTURE_2D, whiteTex);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The two atlases get just their sampling state here; FontTexture() uploads the pixels on
    // first use and after each change of the font.
    glGenTextures(2, fontTex);
    for (GLuint t : fontTex) {
      glBindTexture(GL_TEXTURE_2D, t);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Bounds whatever was asked for to what the driver supports; a negative request becomes 0.
    samples = std::clamp(WantedSamples(), 0, static_cast<int>(maxSamples));
    if (const char* env = std::getenv("VOLLEYRA_SAMPLE_BUDGET")) sampleBudget = std::atof(env);
    return glGetError() == GL_NO_ERROR;
  }

  static LitUniforms MeshUniforms(GLuint p) {
    auto L = [p](const char* n) { return glGetUniformLocation(p, n); };
    return {L("uViewProj"), L("uTex"),      L("uOrtho"),  L("uCamPos"),     L("uCamForward"), L("uSunDir"),
            L("uSunColor"), L("uAmbTop"),   L("uAmbHorizon"), L("uAmbBottom"), L("uPointPos"), L("uPointColor")};
  }

  // The lit program for `points` point lights, compiled the first time a camera sees that many.
  GLuint Lit(int points, std::string& log) {
    points = std::clamp(points, 0, kMaxPointLights);
    // A failed build leaves 0 in the slot, so the next call with this count compiles again and
    // appends its errors to log again.
    if (!lit[points]) {
      const std::string define = "#define POINT_LIGHTS " + std::to_string(points) + "\n";
      lit[points] = Program(shaders::kLitVertex, shaders::kLitFragment, log, define.c_str());
      if (lit[points]) litU[points] = MeshUniforms(lit[points]);
    }
    return lit[points];
  }

  // 4x multisampling on a GPU, where it is nearly free. A software rasteriser pays for every
  // sample (llvmpipe under Xvfb: an empty frame 9 ms with 4x against 1 ms without, a 500-ball
  // volley 110 ms against 62 ms), so there it is off unless asked for. VOLLEYRA_MSAA=0|2|4|8 asks.
  static int WantedSamples() {
    // An explicit request wins over the guess from the driver name. Text that is not a number
    // reads as 0, which turns multisampling off.
    if (const char* env = std::getenv("VOLLEYRA_MSAA")) return std::atoi(env);
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && IsSoftwareRenderer(name) ? 0 : 4;
  }

  static bool IsSoftwareRenderer(std::string_view name) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
      if (name.find(soft) != std::string_view::npos) return true;
    return false;
  }

  // Call with the owning context current, and drop the Backend afterwards: most handles keep their
  // old values. GL ignores deletes of name 0, so this also works after a set-up that stopped
  // half-way.
  void Destroy() {
    for (auto& [id, m] : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [p, t] : textures) glDeleteTextures(1, &t.id);
    GLuint bufs[] = {instanceVbo, particleQuad, particleInst, textVbo, uiVbo};
    glDeleteBuffers(5, bufs);
    GLuint vaos[] = {particleVao, textVao, uiVao, emptyVao};
    glDeleteVertexArrays(4, vaos);
    glDeleteTextures(1, &whiteTex);
    glDeleteTextures(2, fontTex);
    DestroyTargets();
    for (GLuint p : lit)
      if (p) glDeleteProgram(p);
    for (GLuint p : {unlit, plain, sky, particle[0], particle[1], text}) glDeleteProgram(p);
    for (GLuint p : ui) glDeleteProgram(p);
  }

  // Zeroes the handles and the size as well, so that EnsureTargets() builds a new set on its next
  // call.
  void DestroyTargets() {
    if (msFbo) glDeleteFramebuffers(1, &msFbo);
    if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
    if (msColor) glDeleteRenderbuffers(1, &msColor);
    if (msDepth) glDeleteRenderbuffers(1, &msDepth);
    if (resolveTex) glDeleteTextures(1, &resolveTex);
    msFbo = resolveFbo = msColor = msDepth = resolveTex = 0;
    fbW = fbH = 0;
  }

  // Keeps the targets while the size stays the same and rebuilds them when it changes. A rebuild
  // leaves resolveFbo bound, so the caller has to bind the buffer it wants to draw into.
  bool EnsureTargets(int w, int h) {
    if (w == fbW && h == fbH && msFbo) return true;
    DestroyTargets();
    fbW = w;
    fbH = h;
    glGenFramebuffers(1, &msFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glGenRenderbuffers(1, &msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor);
    const int used = SamplesWithin(w, h);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, used, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
    glGenRenderbuffers(1, &msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
    // Colour and depth must have the same sample count, otherwise the frame buffer is incomplete;
    // both use the value worked out once above.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, used, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenFramebuffers(1, &resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glGenTextures(1, &resolveTex);
    glBindTexture(GL_TEXTURE_2D, resolveTex);
    // A second target with one sample per pixel is needed because glReadPixels cannot read a
    // multisampled buffer.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTex, 0);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return ok;
  }

  // Returns the mesh's GL copy, uploading it when it is new or its revision has moved on. Being
  // asked for counts as use, which is what PurgeMeshes() looks at. The caller binds the vertex
  // array itself, since an upload ends with none bound.
  MeshGL& MeshFor(const Mesh& m) {
    MeshGL& g = meshes[m.uid()];
    g.lastUsed = frame;
    if (g.vao && g.revision == m.revision()) return g;
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
    }
    g.revision = m.revision();
    glBindVertexArray(g.vao);
    constexpr int kVertexFloats = 12;  // position, normal, uv, colour
    std::vector<float>& v = uploadScratch;  // meshes rebuilt every frame upload without allocating
    // Filling with zeros first covers meshes whose normal or uv list is shorter than the vertex
    // list: those vertices keep zeros, while a missing colour becomes white below.
    v.assign(m.vertices.size() * kVertexFloats, 0.0f);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      float* o = &v[i * kVertexFloats];
      o[0] = m.vertices[i].x;
      o[1] = m.vertices[i].y;
      o[2] = m.vertices[i].z;
      if (i < m.normals.size()) {
        o[3] = m.normals[i].x;
        o[4] = m.normals[i].y;
        o[5] = m.normals[i].z;
      }
      if (i < m.uv.size()) {
        o[6] = m.uv[i].x;
        o[7] = m.uv[i].y;
      }
      const Color c = i < m.colors.size() ? m.colors[i] : Color::white();
      o[8] = c.r;
      o[9] = c.g;
      o[10] = c.b;
      o[11] = c.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so this has to happen while g.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles.size() * sizeof(uint32_t)),
                 m.triangles.data(), GL_STATIC_DRAW);
    const GLsizei vs = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vs, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(6 * sizeof(float)));
    // Vertex colour sits at location 9 because 3 to 8 belong to the per-instance data below.
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(8 * sizeof(float)));
    // glVertexAttribPointer records the array buffer bound at the time of the call. Without this
    // bind the instance attributes would read from the mesh's own vertices. Later refills keep the
    // buffer name, so the recording stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const GLsizei is = kLitFloats * sizeof(float);
    // Six groups of four floats: the matrix takes locations 3 to 6, base colour 7 and emission 8,
    // at byte offsets 0, 16, 32 and so on up to 80.
    for (int k = 0; k < 6; ++k) {
      glEnableVertexAttribArray(3 + k);
      glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, is, reinterpret_cast<void*>(k * 4 * sizeof(float)));
      glVertexAttribDivisor(3 + k, 1);
    }
    glBindVertexArray(0);
    return g;
  }

  // Gives the GL name for a picture, or the white pixel when it is null, untracked or already
  // freed. Pixels are uploaded on the first use and after a revision change, through whichever
  // texture unit is active; binding the result for drawing is left to the caller.
  GLuint TextureFor(const Texture2D* t) {
    if (!t) return whiteTex;
    auto it = textures.find(t);
    if (it == textures.end()) return whiteTex;  // registered by Track() with its owner
    TexGL& g = it->second;
    if (g.ref.expired()) return whiteTex;
    if (g.revision != t->revision()) {
      g.revision = t->revision();
      glBindTexture(GL_TEXTURE_2D, g.id);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t->pixels().data());
      // The filter is read at upload time, so a change of smooth shows with the next upload.
      // Neither choice uses mipmaps, which matters because just level 0 is supplied.
      GLint f = t->smooth ? GL_LINEAR : GL_NEAREST;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return g.id;
  }

  // Remembers a texture by its owner so a freed picture at the same address is not mistaken for it.
  void Track(const std::shared_ptr<Texture2D>& t) {
    if (!t) return;
    auto it = textures.find(t.get());
    if (it != textures.end()) {
      // Same owner: nothing to do. Otherwise a new picture lives at a freed one's address; the GL
      // name is reused, and revision 0 makes TextureFor() replace the old pixels.
      if (it->second.ref.lock() == t) return;
      it->second.ref = t;
      it->second.revision = 0;
      return;
    }
    TexGL g;
    g.ref = t;
    glGenTextures(1, &g.id);
    textures.emplace(t.get(), g);
  }

  // Meshes not drawn for a while (gone, or hidden for long) give their buffers back; they are
  // uploaded again if they come back.
  void PurgeMeshes() {
    for (auto it = meshes.begin(); it != meshes.end();) {
      // RenderFrame calls this every 600 frames, so a mesh is dropped 601 to 1200 frames after its
      // last use. One last drawn in frame 1 is kept at frame 600 (599 frames) and released at
      // frame 1200.
      if (frame - it->second.lastUsed > 600) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Goes by the owner's life and not by use: a picture still held somewhere keeps its GL copy
  // however long it goes undrawn.
  void PurgeTextures() {
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.ref.expired()) {
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  GLuint FontTexture(int style) {
    Font& f = Font::Get(style == 1 ? FontStyle::Bold : FontStyle::Normal);
    // Compares the fonts themselves rather than the style asked for, so if both styles yield one
    // font they share slot 1 and a single upload. The label code in RenderFrame picks its slot the
    // same way.
    int slot = &f == &Font::Get(FontStyle::Bold) ? 1 : 0;
    if (fontRev[slot] != f.revision()) {
      fontRev[slot] = f.revision();
      glBindTexture(GL_TEXTURE_2D, fontTex[slot]);
      // The atlas has one byte per pixel and tightly packed rows. With GL's default alignment of
      // 4, a row of 510 bytes would be read as 512 and the glyphs would shear. The default is put
      // back for the other uploads.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, f.atlasSize(), f.atlasSize(), 0, GL_RED, GL_UNSIGNED_BYTE, f.atlasPixels());
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    return fontTex[slot];
  }
};

Renderer::Renderer(Engine& engine) : engine_(engine) {
  // Both hooks capture this, so the destructor has to remove them before the object goes. No GL is
  // touched here, which lets a Renderer exist without a context.
  hookId_ = engine_.AddPhaseHook(EnginePhase::Draw, [this] { RenderFrame(); });
  // Headless frames have no Draw phase: drop last frame's 2D record here so it cannot pile up.
  clearHookId_ = engine_.AddPhaseHook(EnginePhase::LatchInput, [this] { draw2d_.Clear(); });
}

Renderer::~Renderer() {
  engine_.RemovePhaseHook(hookId_);
  engine_.RemovePhaseHook(clearHookId_);
  if (offscreenContext_) {
    offscreenContext_->MakeCurrent();
    if (gl_) gl_->Destroy();
  } else if (gl_ && glfwGetCurrentContext()) {
    gl_->Destroy();  // the window is still open; otherwise its context took the objects with it
  }
}

// Leaves the renderer able to take a new context later. The GL objects go first, because deleting
// them needs the context that the next lines let go of.
void Renderer::DetachContext() {
  if (gl_ && (offscreenContext_ || glfwGetCurrentContext())) {
    if (offscreenContext_) offscreenContext_->MakeCurrent();
    gl_->Destroy();
  }
  gl_.reset();
  offscreenContext_.reset();
  ready_ = false;
}

const char* Renderer::contextKind() const {
  if (!ready_) return "none";
  return offscreenContext_ ? offscreenContext_->kind() : "window";
}

// Expects a current context. On failure the Backend is kept, so whatever was created can still be
// released on detach or destruction, while ready_ keeps RenderFrame from drawing with it.
void Renderer::Setup() {
  gl_ = std::make_unique<Backend>();
  std::string log;
  ready_ = gl_->Init(log);
  if (!ready_) Debug::LogError("renderer: GL set-up failed: " + log);
}

bool Renderer::AttachCurrentContext(std::string* error) {
  // The caller makes the window's context current before calling. The frame rectangle is not set
  // here; it comes from SetOutputSize(). The error text is short, and the shader messages go to
  // the log from Setup().
  if (!CurrentGLContextIsCapable()) {
    if (error) *error = "OpenGL 3.3 is needed";
    return false;
  }
  offscreen_ = false;
  Setup();
  if (!ready_ && error) *error = "GL set-up failed";
  return ready_;
}

bool Renderer::CreateOffscreen(std::string* error, int width, int height) {
  std::string why;
  offscreenContext_ = OffscreenGLContext::Create(&why);
  if (!offscreenContext_) {
    if (error) *error = why.empty() ? "no GL context" : why;
    return false;
  }
  if (!CurrentGLContextIsCapable()) {
    // The new context is dropped again when it cannot do the job, so later calls do not take the
    // renderer for an offscreen one.
    offscreenContext_.reset();
    if (error) *error = "OpenGL 3.3 is needed";
    return false;
  }
  Debug::Log(std::string("renderer: offscreen ") + offscreenContext_->kind() + " context, " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  offscreen_ = true;
  outputW_ = width;
  outputH_ = height;
  // An offscreen frame fills its output and has no bars, so the picture read back has exactly the
  // requested size.
  frameRect_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  Setup();
  if (!ready_ && error) *error = "GL set-up failed";
  return ready_;
}

void Renderer::SetOutputSize(int w, int h) {
  // At least one pixel each way, so a minimised window reporting 0 does not lead to empty buffers.
  outputW_ = std::max(1, w);
  outputH_ = std::max(1, h);
  if (offscreen_) {
    frameRect_ = {0, 0, static_cast<float>(outputW_), static_cast<float>(outputH_)};
    return;
  }
  // Fit the portrait frame, centred, with black bars.
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  // The smaller ratio makes the whole frame fit. A 720 x 1280 screen in a 1920 x 1080 window gives
  // min(2.667, 0.84375) = 0.84375, so the frame is 607.5 rounded to 608 wide and 1080 high, at x =
  // (1920 - 608) / 2 = 656, y = 0.
  float scale = std::min(outputW_ / sw, outputH_ / sh);
  float fw = std::max(1.0f, std::round(sw * scale)), fh = std::max(1.0f, std::round(sh * scale));
  // Whole numbers throughout, because RenderFrame casts this rectangle to int for both the buffer
  // size and the unscaled copy to the window.
  frameRect_ = {std::floor((outputW_ - fw) * 0.5f), std::floor((outputH_ - fh) * 0.5f), fw, fh};
}

int Renderer::AddOverlay(std::function<void(Draw2D&)> draw, int order) {
  int id = nextOverlayId_++;
  overlays_.push_back({id, order, std::move(draw)});
  // Lower orders are drawn first and so end up underneath; the stable sort keeps overlays of equal
  // order in the order they were added.
  std::stable_sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  return id;
}

void Renderer::RemoveOverlay(int id) {
  // An unknown id changes nothing. Do not add or remove overlays from inside an overlay's draw
  // function: RenderFrame is iterating over this vector while it calls them.
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
                  overlays_.end());
}

namespace {

struct CameraFrame {
  Matrix4x4 viewProj;
  Vector3 position, forward, right, up;
  bool ortho;
};

// Puts items that can share a draw call next to each other, within their render queue. Blended
// items put sorting order and then distance, farthest first, ahead of the batch key, because
// blending depends on what is already drawn. Opaque items ignore the sorting order, since the
// depth test settles which one is seen.
void SortKeyed(std::vector<MeshItem>& items, bool backToFront) {
  std::sort(items.begin(), items.end(), [backToFront](const MeshItem& a, const MeshItem& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (backToFront) {
      if (a.order != b.order) return a.order < b.order;
      if (a.distance != b.distance) return a.distance > b.distance;
    }
    // The order of these pointer comparisons means nothing in itself; it just groups equal values.
    // The fields have to cover what drawItems compares when it joins items, or batches would break
    // up.
    if (a.material->shader() != b.material->shader()) return a.material->shader() < b.material->shader();
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.sub != b.sub) return a.sub < b.sub;
    if (a.mirrored != b.mirrored) return b.mirrored;
    // Opaque instances of one batch nearest first too, for the depth test's sake.
    return !backToFront && a.distance < b.distance;
  });
}

}  // namespace

// For each camera the order is clear, opaque meshes, sky, blended meshes, labels, then halos and
// particles; 2D follows once on top of them all. Each early return still empties the 2D record, so
// commands of a skipped frame do not appear in the next one.
void Renderer::RenderFrame() {
  stats_ = {};
  if (!ready_ || suspended_) {
    draw2d_.Clear();
    return;
  }
  if (offscreenContext_) offscreenContext_->MakeCurrent();
  Backend& g = *gl_;
  RenderRegistry& reg = engine_.Service<RenderRegistry>();
  RenderSettings& settings = engine_.Service<RenderSettings>();

  const int fw = static_cast<int>(frameRect_.width), fh = static_cast<int>(frameRect_.height);
  if (!g.EnsureTargets(fw, fh)) {
    Debug::LogError("renderer: frame buffer incomplete");
    draw2d_.Clear();
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, g.msFbo);
  glViewport(0, 0, fw, fh);
  // glClear obeys the scissor box and the depth mask, so state left from the previous frame has to
  // be opened up before clearing.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Factors from Screen units to frame pixels. A frame 608 wide for a 720 wide screen gives sx =
  // 0.844; camera rectangles and 2D clip boxes are both scaled this way.
  const float sx = fw / static_cast<float>(Screen::width()), sy = fh / static_cast<float>(Screen::height());

  g.cameras.clear();
  for (Camera* c : reg.cameras)
    if (c->isActiveAndEnabled()) g.cameras.push_back(c);
  // By depth, ties in registration order; an insertion sort keeps it stable without a buffer.
  for (size_t i = 1; i < g.cameras.size(); ++i)
    for (size_t j = i; j > 0 && g.cameras[j]->depth < g.cameras[j - 1]->depth; --j) std::swap(g.cameras[j], g.cameras[j - 1]);

  for (Camera* cam : g.cameras) {
    Rect pr = cam->pixelRect();
    int vx = static_cast<int>(std::round(pr.x * sx)), vy = static_cast<int>(std::round(pr.y * sy));
    int vw = static_cast<int>(std::round(pr.width * sx)), vh = static_cast<int>(std::round(pr.height * sy));
    if (vw <= 0 || vh <= 0) continue;
    ++stats_.cameras;
    glViewport(vx, vy, vw, vh);
    // The viewport does not limit glClear, so the scissor box is what keeps this camera's clear
    // inside its own rectangle.
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);

    CameraFrame cf;
    Matrix4x4 view = cam->worldToCameraMatrix();
    Matrix4x4 proj = cam->projectionMatrix();
    cf.viewProj = proj * view;
    const Transform* ct = cam->transform();
    cf.position = ct->position();
    Quaternion cr = ct->rotation();
    cf.forward = cr * Vector3::forward();
    cf.right = cr * Vector3::right();
    cf.up = cr * Vector3::up();
    cf.ortho = cam->orthographic;

    // Lights that reach this camera's layers.
    Light* sun = nullptr;
    // The sun named in the settings wins if it is active and shares a layer with this camera.
    // Otherwise the loop below takes the first matching directional light in registration order;
    // further directional lights add nothing.
    if (Light* s = settings.sun.get(); s && s->isActiveAndEnabled() && (s->cullingMask & cam->cullingMask))
      sun = s;
    // Room for 8 lights at 4 and 3 floats each. These sizes, the literal 8 in the loop and
    // kMaxPointLights have to change together.
    float pointPos[32];
    float pointColor[24];
    int points = 0;
    for (Light* l : reg.lights) {
      if (!l->isActiveAndEnabled() || !(l->cullingMask & cam->cullingMask)) continue;
      if (l->type == LightType::Directional) {
        if (!sun) sun = l;
      } else if (points < 8) {
        Vector3 p = l->transform()->position();
        pointPos[points * 4] = p.x;
        pointPos[points * 4 + 1] = p.y;
        pointPos[points * 4 + 2] = p.z;
        // Position and range travel as one four-float value; the lower bound keeps the range above
        // zero.
        pointPos[points * 4 + 3] = std::max(0.01f, l->range);
        pointColor[points * 3] = l->color.r * l->intensity;
        pointColor[points * 3 + 1] = l->color.g * l->intensity;
        pointColor[points * 3 + 2] = l->color.b * l->intensity;
        ++points;
      }
    }
    // Used when no sun is found: the direction stays a valid vector to normalise, and the black
    // colour removes its light.
    Vector3 sunDir{0.3f, 0.8f, -0.5f};
    Color sunColor = Color::black();
    if (sun) {
      // A light shines along its forward axis, so the negated axis points from the scene towards
      // the sun. The lit and sky programs both get this direction.
      sunDir = -(sun->transform()->rotation() * Vector3::forward());
      sunColor = sun->color * sun->intensity;
    }
    sunDir = sunDir.normalized();
    const Material* skyMat = settings.skybox.get();
    Color ambTop, ambHor, ambBot;
    if (settings.useAmbientColor || !skyMat) {
      ambTop = ambHor = ambBot = settings.ambientLight * settings.ambientIntensity;
    } else {
      // Sky colours count for 60 percent at intensity 1, whereas a fixed ambient colour is taken
      // at full strength.
      const float k = 0.6f * settings.ambientIntensity;
      ambTop = skyMat->GetColor("_TopColor") * k;
      ambHor = skyMat->GetColor("_HorizonColor") * k;
      ambBot = skyMat->GetColor("_BottomColor") * k;
    }

    // Clear.
    switch (cam->clearFlags) {
      case CameraClearFlags::Skybox:
        glClear(GL_DEPTH_BUFFER_BIT);
        // The sky is drawn after the opaque meshes, behind them, so only what they leave uncovered
        // is shaded; without a sky material the background colour stands in.
        if (!skyMat) {
          glClearColor(cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b, 1);
          glClear(GL_COLOR_BUFFER_BIT);
        }
        break;
      case CameraClearFlags::SolidColor:
        glClearColor(cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      // Keeps the colours already there, so this camera's picture is layered over what earlier
      // cameras drew.
      case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
      case CameraClearFlags::Nothing: break;
    }

    // Collect meshes.
    float planes[6][4];
    for (int p = 0; p < 6; ++p) {
      int axis = p / 2;
      float sign = (p % 2 == 0) ? 1.0f : -1.0f;
      float len = 0;
      for (int k = 0; k < 4; ++k) {
        // Derives the six frustum planes from the view-projection matrix, stored as
        // m[column][row]: row 3 plus or minus row 0, 1 or 2. So p = 0 is the left side, p = 1 the
        // right, and the following pairs are bottom and top, near and far. Normals point inwards.
        planes[p][k] = cf.viewProj.m[k][3] + sign * cf.viewProj.m[k][axis];
        if (k < 3) len += planes[p][k] * planes[p][k];
      }
      // Dividing by the normal's length turns the plane value into a distance in world units,
      // which the culling test can compare with a radius. The lower bound avoids dividing by zero.
      len = std::sqrt(std::max(len, 1e-12f));
      for (float& v : planes[p]) v /= len;
    }
    const Mesh* sphere = Mesh::Primitive(PrimitiveType::Sphere).get();
    // Made once at the first camera drawn and kept for the life of the program, so its GL copy is
    // found again by the same uid.
    static const MeshPtr lowSphereMesh = Mesh::Create(PrimitiveType::Sphere, 10);
    const Mesh* lowSphere = lowSphereMesh.get();
    const float tanHalf = std::tan(cam->fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Pixels covered by one world unit at distance d. The visible height is twice the orthographic
    // size, or 2 * d * tan(half the field of view). With a viewport 1000 pixels high, 60 degrees
    // and d = 10, that is 1000 / 11.55 = 86.6.
    auto pixelsPerUnitAt = [&](float d) {
      if (cf.ortho) return vh / (2.0f * std::max(1e-4f, cam->orthographicSize));
      return vh / (2.0f * std::max(1e-4f, d * tanHalf));
    };
    g.opaque.clear();
    g.blended.clear();
    g.particleData.clear();
    g.particleBatches.clear();
    // One additive batch collects the halos of this camera; having neither material nor texture,
    // it is drawn with the soft-dot program.
    ParticleBatch halos{nullptr, nullptr, true, 0, 0, 0};
    uint32_t haloCount = 0;
    std::vector<float>& haloData = g.haloData;
    haloData.clear();
    for (RendererBase* rb : reg.renderers) {
      auto* mr = dynamic_cast<MeshRenderer*>(rb);
      if (!mr || !mr->isActiveAndEnabled()) continue;
      GameObject* go = mr->gameObject();
      if (!InMask(cam->cullingMask, go->layer())) continue;
      const Mesh* mesh = mr->mesh();
      if (!mesh || mesh->triangles.empty()) continue;
      const auto& mats = mr->sharedMaterials();
      if (mats.empty()) continue;
      Matrix4x4 m = mr->transform()->localToWorldMatrix();
      Vector3 pos{m.m[3][0], m.m[3][1], m.m[3][2]};
      // An orthographic view has no single eye point, so depth along the viewing direction is used
      // there; otherwise an object far to the side would count as distant.
      float dist = cf.ortho ? Vector3::Dot(pos - cf.position, cf.forward) : (pos - cf.position).magnitude();
      {
        // Frustum test on the bounding sphere.
        const Bounds& b = mesh->bounds();
        Vector3 c = m.MultiplyPoint3x4(b.center);
        // The longest of the three transformed axes, so the sphere still encloses the mesh under
        // uneven scale. A unit cube scaled (1, 3, 1) has half-diagonal 0.866 and gets radius 2.6.
        float scale = std::sqrt(std::max({Vector3{m.m[0][0], m.m[0][1], m.m[0][2]}.sqrMagnitude(),
                                          Vector3{m.m[1][0], m.m[1][1], m.m[1][2]}.sqrMagnitude(),
                                          Vector3{m.m[2][0], m.m[2][1], m.m[2][2]}.sqrMagnitude()}));
        float radius = b.extents.magnitude() * scale;
        bool outside = false;
        for (const auto& pl : planes) {
          // Culled when the centre lies farther outside one plane than the radius. An object near
          // a corner of the frustum may pass although it is not visible, which costs a draw but
          // loses nothing.
          if (pl[0] * c.x + pl[1] * c.y + pl[2] * c.z + pl[3] < -radius) {
            outside = true;
            break;
          }
        }
        if (outside) {
          ++stats_.culled;
          continue;
        }
      }
      if (mesh == sphere) {
        // Small on screen (balls): a coarser sphere looks the same and costs a fraction.
        float radius = 0.5f * std::sqrt(std::max({Vector3{m.m[0][0], m.m[0][1], m.m[0][2]}.sqrMagnitude(),
                                                  Vector3{m.m[1][0], m.m[1][1], m.m[1][2]}.sqrMagnitude(),
                                                  Vector3{m.m[2][0], m.m[2][1], m.m[2][2]}.sqrMagnitude()}));
        // Under 24 pixels of radius the coarse sphere is used. Continuing the 86.6 pixels per unit
        // at distance 10: a ball of radius 0.5 covers 43 and stays detailed, while at distance 20
        // it covers 22 and is swapped.
        if (radius * pixelsPerUnitAt(dist) < 24.0f) mesh = lowSphere;
      }
      // Neither list has to match the other. Three sub-meshes with one material are drawn three
      // times with that material; one sub-mesh with two materials is drawn twice, once with each.
      int subs = std::max(mesh->subMeshCount(), static_cast<int>(mats.size()));
      for (int s = 0; s < subs; ++s) {
        const Material* mat = mats[std::min<size_t>(s, mats.size() - 1)].get();
        if (!mat || mat->shader() == ShaderKind::Sky) continue;
        MeshItem it;
        it.mesh = mesh;
        it.sub = std::min(s, mesh->subMeshCount() - 1);
        it.material = mat;
        it.texture = mat->mainTexture().get();
        // Must happen before the draw asks TextureFor() for this picture, which otherwise answers
        // with the white pixel.
        if (mat->mainTexture()) g.Track(mat->mainTexture());
        it.distance = dist;
        it.order = mr->sortingOrder;
        // The determinant of the upper 3 x 3 part: negative when the matrix mirrors. A scale of
        // (-1, 1, 1) gives -1, while (-1, -1, 1) gives +1 and counts as unmirrored.
        it.mirrored = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
                          m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
                          m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]) <
                      0;
        std::memcpy(it.data, &m.m[0][0], 16 * sizeof(float));
        Color b = mat->baseColor(), e = mat->effectiveEmission();
        it.data[16] = b.r;
        it.data[17] = b.g;
        it.data[18] = b.b;
        it.data[19] = b.a;
        it.data[20] = e.r;
        it.data[21] = e.g;
        it.data[22] = e.b;
        it.data[23] = 1;
        (mat->blend == BlendMode::Opaque ? g.opaque : g.blended).push_back(it);
        // Testing for sub-mesh 0 gives an object at most one halo, coloured by its first material.
        // Culled objects never reach this point, so they have none.
        if (s == 0 && mr->glowHalo > 0 && mat->emissionOn() && (e.r + e.g + e.b) > 0.02f) {
          Bounds bb = mr->bounds();
          // The largest full side of the bounds times 1.9: a ball of diameter 1 gets a halo 1.9
          // wide, which leaves 0.45 of spill on each side.
          float size = 2.0f * std::max(bb.extents.x, std::max(bb.extents.y, bb.extents.z)) * 1.9f;
          float k = 0.55f * mr->glowHalo;
          // Just behind the object, so the body stays crisp and only the spill around it glows.
          Vector3 away = cf.ortho ? cf.forward : (bb.center - cf.position).normalized();
          Vector3 hc = bb.center + away * (bb.extents.magnitude() + 0.01f);
          // Nine floats in the particle layout, with alpha 1 and no rotation. Each channel is
          // capped at 1 before scaling, so a very strong emission does not make the halo brighter
          // than k.
          haloData.insert(haloData.end(), {hc.x, hc.y, hc.z, size, std::min(1.0f, e.r) * k,
                                           std::min(1.0f, e.g) * k, std::min(1.0f, e.b) * k, 1.0f, 0.0f});
          ++haloCount;
        }
      }
    }
    SortKeyed(g.opaque, false);
    SortKeyed(g.blended, true);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Every mesh program gets this camera's view (uniforms a variant lacks are -1, ignored).
    std::string litLog;
    // The first camera to see a new number of point lights pays for compiling that variant here.
    GLuint litProgram = g.Lit(points, litLog);
    if (!litProgram) {
      Debug::LogError("renderer: lit shader with " + std::to_string(points) + " point lights failed: " + litLog);
      // Clearing the count also selects the matching uniform set and skips the light upload in the
      // loop below, so the fallback program is not given lights it has no room for.
      points = 0;
      litProgram = g.Lit(0, litLog);
    }
    // All three programs are set up in advance, so drawItems can switch between them without
    // sending the camera again.
    for (auto [prog, u] : {std::pair{litProgram, &g.litU[points]}, std::pair{g.unlit, &g.unlitU}, std::pair{g.plain, &g.plainU}}) {
      glUseProgram(prog);
      glUniformMatrix4fv(u->viewProj, 1, GL_FALSE, &cf.viewProj.m[0][0]);
      glUniform1i(u->tex, 0);
      glUniform1i(u->ortho, cf.ortho ? 1 : 0);
      glUniform3f(u->camPos, cf.position.x, cf.position.y, cf.position.z);
      glUniform3f(u->camFwd, cf.forward.x, cf.forward.y, cf.forward.z);
      glUniform3f(u->sunDir, sunDir.x, sunDir.y, sunDir.z);
      glUniform3f(u->sunColor, sunColor.r, sunColor.g, sunColor.b);
      glUniform3f(u->ambTop, ambTop.r, ambTop.g, ambTop.b);
      glUniform3f(u->ambHor, ambHor.r, ambHor.g, ambHor.b);
      glUniform3f(u->ambBot, ambBot.r, ambBot.g, ambBot.b);
      if (points) {
        glUniform4fv(u->pointPos, points, pointPos);
        glUniform3fv(u->pointColor, points, pointColor);
      }
    }
    // The loop above ends with the plain program in use, and this variable has to name the program
    // that is really bound: drawItems skips glUseProgram when it already matches.
    GLuint meshProgram = g.plain;
    glActiveTexture(GL_TEXTURE0);

    // Items sorted by batch key; consecutive items of one mesh, sub-mesh, texture and shader draw as
    // one instanced batch. Opaque batches go nearest first within their queue, so the depth test
    // rejects what they hide before it is shaded (software GL pays per shaded pixel).
    auto drawItems = [&](std::vector<MeshItem>& items, bool nearestFirst) {
      g.batches.clear();
      for (size_t i = 0; i < items.size();) {
        size_t j = i + 1;
        const MeshItem& a = items[i];
        float nearest = a.distance;
        // Compares the shader, blend mode and queue instead of the material pointer, because
        // colours are per instance. Fifty balls with fifty materials that differ just in colour
        // become a single draw call.
        while (j < items.size() && items[j].mesh == a.mesh && items[j].sub == a.sub && items[j].texture == a.texture &&
               items[j].material->shader() == a.material->shader() && items[j].material->blend == a.material->blend &&
               items[j].material->renderQueue == a.material->renderQueue && items[j].mirrored == a.mirrored) {
          nearest = std::min(nearest, items[j].distance);
          ++j;
        }
        g.batches.push_back({i, j, nearest, a.material->renderQueue});
        i = j;
      }
      // Blended batches are left in list order, which is already back to front. The start index as
      // last key gives equal distances a fixed order, as std::sort is not stable.
      if (nearestFirst)
        std::sort(g.batches.begin(), g.batches.end(), [](const Backend::Batch& x, const Backend::Batch& y) {
          if (x.queue != y.queue) return x.queue < y.queue;
          if (x.nearest != y.nearest) return x.nearest < y.nearest;
          return x.begin < y.begin;
        });
      for (const Backend::Batch& batch : g.batches) {
        const size_t i = batch.begin, j = batch.end;
        const MeshItem& a = items[i];
        g.instances.resize((j - i) * kLitFloats);
        bool glows = false;
        for (size_t k = i; k < j; ++k) {
          std::memcpy(&g.instances[(k - i) * kLitFloats], items[k].data, sizeof items[k].data);
          // One glowing instance is enough to move a whole unlit batch from the plain to the unlit
          // program, as the batch is drawn with one program.
          glows |= items[k].data[20] != 0 || items[k].data[21] != 0 || items[k].data[22] != 0;
        }
        // Has to come before the binds below: an upload inside MeshFor() changes both the vertex
        // array and the array buffer binding.
        Backend::MeshGL& mg = g.MeshFor(*a.mesh);
        glBindVertexArray(mg.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
        // Supplying a new store each time lets the driver keep the previous batch's data until the
        // GPU has read it, instead of waiting before it is overwritten.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instances.size() * sizeof(float)), g.instances.data(),
                     GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, g.TextureFor(a.texture));
        const bool flat = a.material->shader() == ShaderKind::Unlit || a.material->shader() == ShaderKind::Particle;
        if (GLuint want = !flat ? litProgram : glows ? g.unlit : g.plain; want != meshProgram) glUseProgram(meshProgram = want);
        if (a.material->blend == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Closed opaque meshes show only their faces turned to the camera: the others are never
        // rasterised. Seen through the projection, a face turned to the camera winds clockwise.
        if (nearestFirst && a.mesh->closed) {
          glEnable(GL_CULL_FACE);
          glFrontFace(a.mirrored ? GL_CCW : GL_CW);
        } else {
          glDisable(GL_CULL_FACE);
        }
        Mesh::SubMesh sm = a.mesh->GetSubMesh(a.sub);
        // The start is passed in bytes, not indices: a sub-mesh starting at index 300 begins at
        // byte 1200.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(sm.indexStart) * sizeof(uint32_t)),
                                static_cast<GLsizei>(j - i));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(j - i);
        stats_.triangles += static_cast<int>(sm.indexCount / 3 * (j - i));
      }
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawItems(g.opaque, true);
    // The last opaque batch may have left culling on, and what follows is drawn from either side.
    glDisable(GL_CULL_FACE);
    if (cam->clearFlags == CameraClearFlags::Skybox && skyMat) {
      // At the far plane under a depth test: only the pixels no opaque mesh covered.
      glDepthMask(GL_FALSE);
      glDisable(GL_BLEND);
      glUseProgram(g.sky);
      Matrix4x4 inv = cf.viewProj.inverse();
      glUniformMatrix4fv(g.skyU.invViewProj, 1, GL_FALSE, &inv.m[0][0]);
      glUniform3f(g.skyU.camPos, cf.position.x, cf.position.y, cf.position.z);
      glUniform1i(g.skyU.ortho, cf.ortho ? 1 : 0);
      glUniform3f(g.skyU.camFwd, cf.forward.x, cf.forward.y, cf.forward.z);
      Color t = skyMat->GetColor("_TopColor"), h = skyMat->GetColor("_HorizonColor"),
            b = skyMat->GetColor("_BottomColor");
      // Tinted by the light's colour without its intensity, unlike sunColor above, so a stronger
      // light does not change the disc. Without a sun it is black.
      Color sc = sun ? Color(sun->color.r * skyMat->GetColor("_SunColor").r, sun->color.g * skyMat->GetColor("_SunColor").g,
                             sun->color.b * skyMat->GetColor("_SunColor").b)
                     : Color::black();
      glUniform3f(g.skyU.top, t.r, t.g, t.b);
      glUniform3f(g.skyU.horizon, h.r, h.g, h.b);
      glUniform3f(g.skyU.bottom, b.r, b.g, b.b);
      glUniform3f(g.skyU.sunColor, sc.r, sc.g, sc.b);
      glUniform3f(g.skyU.sunDir, sunDir.x, sunDir.y, sunDir.z);
      glUniform1f(g.skyU.sunSize, std::max(0.0f, skyMat->GetFloat("_SunSize")));
      glBindVertexArray(g.emptyVao);
      // Three vertices without any attribute data: the vertex shader has to place the corners
      // itself.
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++stats_.drawCalls;
      // drawItems trusts meshProgram, so the binding the sky replaced has to be restored before
      // the blended meshes.
      glUseProgram(meshProgram);
    }
    glEnable(GL_BLEND);
    // Blended things are still hidden by opaque meshes, but they do not write depth, so they
    // cannot cut away what is blended after them. This holds through labels, halos and particles.
    glDepthMask(GL_FALSE);
    drawItems(g.blended, false);

    // Text labels.
    for (auto& v : g.textData) v.clear();
    for (TextMesh* tm : reg.texts) {
      if (!tm->isActiveAndEnabled() || tm->text.empty()) continue;
      if (!InMask(cam->cullingMask, tm->gameObject()->layer())) continue;
      Font& font = Font::Get(tm->fontStyle);
      int slot = &font == &Font::Get(FontStyle::Bold) ? 1 : 0;
      float em = tm->emSize();
      float alignX = tm->alignment == TextAlignment::Left ? 0.0f : tm->alignment == TextAlignment::Center ? 0.5f : 1.0f;
      float w = 0, h = 0;
      font.Layout(tm->text, em, alignX, g.glyphs, &w, &h);
      // The anchor reads as row * 3 + column. Value 4 is row 1, column 1: the text moves left by
      // half its width and up by half its height, which centres it on the object.
      int a = static_cast<int>(tm->anchor);
      float ox = (a % 3 == 0) ? 0.0f : (a % 3 == 1) ? -w * 0.5f : -w;
      float oy = (a / 3 == 0) ? 0.0f : (a / 3 == 1) ? h * 0.5f : h;
      Matrix4x4 m = tm->transform()->localToWorldMatrix();
      // Scales the width by the bake size to get atlas pixels, then into distance-field units,
      // where kSdfPadding pixels equal 0.5. The cap of 0.45 stays inside that range, past which
      // the field holds no distances.
      float outline = std::min(0.45f, tm->outlineWidth * Font::kBakeSize * (0.5f / Font::kSdfPadding));
      Color c = tm->color, oc = tm->outlineColor;
      std::vector<float>& out = g.textData[slot];
      for (const GlyphQuad& q : g.glyphs) {
        // Corners run bottom left, bottom right, top right, top left. Layout counts y downwards
        // and the world upwards, hence the minus signs and y1 for the bottom edge; the uv list
        // below follows the same order.
        Vector3 p[4] = {m.MultiplyPoint3x4({q.x0 + ox, -q.y1 + oy, 0}), m.MultiplyPoint3x4({q.x1 + ox, -q.y1 + oy, 0}),
                        m.MultiplyPoint3x4({q.x1 + ox, -q.y0 + oy, 0}), m.MultiplyPoint3x4({q.x0 + ox, -q.y0 + oy, 0})};
        Vector2 uv[4] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
        for (int k : {0, 1, 2, 0, 2, 3}) {
          out.insert(out.end(), {p[k].x, p[k].y, p[k].z, uv[k].x, uv[k].y, c.r, c.g, c.b, c.a, oc.r, oc.g, oc.b, oc.a,
                                 outline});
        }
        ++stats_.glyphs;
      }
    }
    if (!g.textData[0].empty() || !g.textData[1].empty()) {
      glUseProgram(g.text);
      glUniformMatrix4fv(g.textU.viewProj, 1, GL_FALSE, &cf.viewProj.m[0][0]);
      glUniform1i(g.textU.atlas, 0);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glBindVertexArray(g.textVao);
      glBindBuffer(GL_ARRAY_BUFFER, g.textVbo);
      for (int slot = 0; slot < 2; ++slot) {
        if (g.textData[slot].empty()) continue;
        glBindTexture(GL_TEXTURE_2D, g.FontTexture(slot));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.textData[slot].size() * sizeof(float)),
                     g.textData[slot].data(), GL_STREAM_DRAW);
        // Each glyph adds six vertices of 14 floats, so 84 floats in the list are drawn as 6
        // vertices.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.textData[slot].size() / kTextFloats));
        ++stats_.drawCalls;
      }
    }

    // Particles and glow halos.
    if (haloCount) {
      // Halos go into the shared list before any particle system, which is what makes a first
      // index of 0 correct.
      halos.first = 0;
      halos.count = haloCount;
      g.particleData.insert(g.particleData.end(), haloData.begin(), haloData.end());
      g.particleBatches.push_back(halos);
    }
    for (ParticleSystem* ps : reg.particleSystems) {
      if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
      if (!InMask(cam->cullingMask, ps->gameObject()->layer())) continue;
      auto* psr = ps->GetComponent<ParticleSystemRenderer>();
      const Material* mat = psr && psr->enabled() ? psr->sharedMaterial().get() : nullptr;
      // A disabled renderer component hides the system, whereas having no such component at all
      // means default soft dots without a size limit.
      if (psr && !psr->enabled()) continue;
      if (mat && mat->mainTexture()) g.Track(mat->mainTexture());
      float maxSize = psr ? psr->maxParticleSize : 1e9f;
      Matrix4x4 m = ps->transform()->localToWorldMatrix();
      bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
      Vector3 ls = local ? ps->transform()->lossyScale() : Vector3::one();
      // Particles simulated in local space grow with the object; the largest axis is used because
      // a particle has a single size. In world space the factor is 1.
      float scale = std::max(std::fabs(ls.x), std::max(std::fabs(ls.y), std::fabs(ls.z)));
      ParticleBatch pb;
      pb.material = mat;
      pb.texture = mat ? mat->mainTexture().get() : nullptr;
      pb.additive = !mat || mat->blend == BlendMode::Additive;
      Vector3 wp = m.MultiplyPoint3x4({});
      pb.distance = Vector3::Dot(wp - cf.position, cf.forward);
      // Counted in instances, not floats: with 27 floats already stored, this system starts at
      // instance 3.
      pb.first = static_cast<uint32_t>(g.particleData.size() / kParticleFloats);
      pb.count = 0;
      Color tint = mat ? mat->baseColor() : Color::white();
      Color emit = mat ? mat->effectiveEmission() : Color::clear();
      for (const auto& p : ps->particles()) {
        Vector3 pos = ps->ParticleWorldPosition(p, m);
        Color c = ps->ParticleColor(p) * tint;
        // Emission is weighted by the particle's own alpha, so a particle that fades out loses its
        // glow too.
        c.r += emit.r * c.a;
        c.g += emit.g * c.a;
        c.b += emit.b * c.a;
        float size = std::min(maxSize, ps->ParticleSize(p) * scale);
        g.particleData.insert(g.particleData.end(),
                              {pos.x, pos.y, pos.z, size, c.r, c.g, c.b, c.a, p.rotation * Mathf::Deg2Rad});
        ++pb.count;
      }
      stats_.particles += static_cast<int>(pb.count);
      g.particleBatches.push_back(pb);
    }
    if (!g.particleBatches.empty()) {
      // Alpha-blended effects back to front; additive ones in any order.
      std::sort(g.particleBatches.begin(), g.particleBatches.end(), [](const ParticleBatch& a, const ParticleBatch& b) {
        // Sorts whole systems by the depth of their origin; particles inside one system keep their
        // own order. Equal depths fall back to the order of collection.
        return a.distance != b.distance ? a.distance > b.distance : a.first < b.first;
      });
      for (int k = 0; k < 2; ++k) {
        glUseProgram(g.particle[k]);
        glUniformMatrix4fv(g.partU[k].viewProj, 1, GL_FALSE, &cf.viewProj.m[0][0]);
        glUniform3f(g.partU[k].right, cf.right.x, cf.right.y, cf.right.z);
        glUniform3f(g.partU[k].up, cf.up.x, cf.up.y, cf.up.z);
        glUniform1i(g.partU[k].tex, 0);
      }
      int particleProgram = 1;
      glBindVertexArray(g.particleVao);
      glBindBuffer(GL_ARRAY_BUFFER, g.particleInst);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.particleData.size() * sizeof(float)),
                   g.particleData.data(), GL_STREAM_DRAW);
      for (const ParticleBatch& pb : g.particleBatches) {
        if (!pb.count) continue;
        const GLsizei stride = kParticleFloats * sizeof(float);
        // The attributes are pointed at the batch's first instance, since GL 3.3 has no draw call
        // with a starting instance. At 36 bytes each, instance 100 starts at byte 3600.
        const size_t base = static_cast<size_t>(pb.first) * stride;
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 4 * sizeof(float)));
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 8 * sizeof(float)));
        bool soft = !pb.texture;
        if (soft != (particleProgram == 1)) glUseProgram(g.particle[particleProgram = soft ? 1 : 0]);
        glBindTexture(GL_TEXTURE_2D, g.TextureFor(pb.texture));
        if (pb.additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(pb.count));
        ++stats_.drawCalls;
      }
    }
    // The next camera's depth clear would have no effect with the mask still off.
    glDepthMask(GL_TRUE);
  }

  // 2D: overlays, then everything recorded.
  for (Overlay& o : overlays_) o.draw(draw2d_);
  // Read after the overlays have recorded and before the record is emptied, for the debug line at
  // the end.
  const size_t lastBatches = draw2d_.batches().size();
  if (!draw2d_.empty()) {
    for (const auto& t : draw2d_.textures()) g.Track(t);
    glViewport(0, 0, fw, fh);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (int k = 0; k < Backend::kUiKinds; ++k) {
      glUseProgram(g.ui[k]);
      // 2D coordinates are in Screen units, so the layout does not depend on the size of the frame
      // buffer.
      glUniform2f(g.uiU[k].canvas, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
      glUniform1i(g.uiU[k].tex, 0);
      glUniform1i(g.uiU[k].atlas, 1);
    }
    glBindVertexArray(g.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
    const auto& verts = draw2d_.vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Draw2D::Vertex)), verts.data(),
                 GL_STREAM_DRAW);
    int uiProgram = 2;
    for (const Draw2D::Batch& b : draw2d_.batches()) {
      if (!b.count) continue;
      if (b.clipped) {
        // Rounds outwards so that no partly covered pixel is cut off. With sx = 0.844, a clip from
        // 10 to 30 becomes 8.44 to 25.3 and so pixels 8 to 26. An empty or inverted box ends up
        // with size 0.
        int x0 = static_cast<int>(std::floor(b.clip.x * sx)), y0 = static_cast<int>(std::floor(b.clip.y * sy));
        int x1 = static_cast<int>(std::ceil(b.clip.xMax() * sx)), y1 = static_cast<int>(std::ceil(b.clip.yMax() * sy));
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, g.TextureFor(b.texture));
      // Pictures go to unit 0 and the font atlas to unit 1, matching the two sampler uniforms.
      // Each unit is made active before its lookup because a pending upload binds to the active
      // one. A negative font index falls back to slot 0.
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, g.FontTexture(b.font < 0 ? 0 : b.font));
      glActiveTexture(GL_TEXTURE0);
      // Runs of one kind of quad, each with its own program, in the order they were recorded.
      for (uint32_t i = b.first, end = b.first + b.count; i < end;) {
        const float mode = verts[i].mode;
        // A quad has six vertices, so looking at the first vertex of each is enough to find where
        // the run ends.
        uint32_t j = i + 6;
        while (j < end && verts[j].mode == mode) j += 6;
        const int kind = std::clamp(static_cast<int>(mode + 0.5f), 0, Backend::kUiKinds - 1);
        if (kind != uiProgram) glUseProgram(g.ui[uiProgram = kind]);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(i), static_cast<GLsizei>(std::min(j, end) - i));
        ++stats_.drawCalls;
        i = j;
      }
    }
    glDisable(GL_SCISSOR_TEST);
  }
  draw2d_.Clear();
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);

  // Resolve the multisampled frame, then show it letterboxed (window) or keep it for read-back.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.msFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.resolveFbo);
  // Resolving samples requires source and destination rectangles of the same size, so placing the
  // frame in the window is left to a second copy.
  glBlitFramebuffer(0, 0, fw, fh, 0, 0, fw, fh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  if (!offscreen_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, outputW_, outputH_);
    glClearColor(0, 0, 0, 1);
    // Clears the whole window, including the bars the copy below does not cover.
    glClear(GL_COLOR_BUFFER_BIT);
    int x = static_cast<int>(frameRect_.x), y = static_cast<int>(frameRect_.y);
    glBlitFramebuffer(0, 0, fw, fh, x, y, x + fw, y + fh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Counted after drawing, so meshes used in this frame are at most one frame old when the purge
  // looks at them.
  if (++g.frame % 600 == 0) {
    g.PurgeTextures();
    g.PurgeMeshes();
  }
  // VOLLEYRA_RENDER_DEBUG=1 reports what each frame drew, and any GL error, once a second.
  static const bool debug = std::getenv("VOLLEYRA_RENDER_DEBUG") != nullptr;
  if (debug && engine_.time().frameCount % 60 == 0) {
    GLenum err = glGetError();
    Debug::Log("renderer: frame " + std::to_string(engine_.time().frameCount) + " cameras " +
               std::to_string(stats_.cameras) + " draws " + std::to_string(stats_.drawCalls) + " instances " +
               std::to_string(stats_.instances) + " glyphs " + std::to_string(stats_.glyphs) + " particles " +
               std::to_string(stats_.particles) + " 2d-batches " + std::to_string(lastBatches) +
               (err ? " GL error " + std::to_string(err) : std::string()));
  }
}

// Blocks until the GPU has carried out everything submitted so far; without a ready context it
// returns at once.
void Renderer::Finish() {
  if (!ready_) return;
  if (offscreenContext_) offscreenContext_->MakeCurrent();
  glFinish();
}

// Copies the last resolved frame as tightly packed RGBA, top row first. Width and height are those
// of the frame buffer, which leaves out a window's bars. Returns false and leaves the outputs
// alone until a frame has created the targets.
bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!ready_ || !gl_->resolveFbo) return false;
  if (offscreenContext_) offscreenContext_->MakeCurrent();
  width = gl_->fbW;
  height = gl_->fbH;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->resolveFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows start at the bottom; pictures start at the top. The frame is opaque.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from both ends towards the middle. With 5 rows, 0 and 4 change places, then 1 and
  // 3, and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &rgba[y * row];
    uint8_t* b = &rgba[(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  // Blending can leave other values in the alpha channel, and a saved picture would then look
  // partly transparent.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

// Writes the frame that was last drawn and does not draw a new one, so a frame must have been
// rendered before the call.
bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!ReadPixels(px, w, h)) {
    if (error) *error = "nothing has been drawn (no GL context)";
    return false;
  }
  if (!WritePNG(path, w, h, px.data())) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace platform
