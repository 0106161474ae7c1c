/*
 * Draws a RenderFrame with OpenGL ES 2: the camera passes in their given order, then the overlay
 * stream in screen pixels. State owns the GL objects. MeshFor and TextureFor upload engine data on
 * first use or after a version change, and Evict drops what has gone unused for a while. Within a
 * camera the order is clears, outlines, lit meshes, then the blended stream, and each stage relies
 * on the depth, blend and scissor state that the stage before it leaves. Every method but the
 * plain setters and getters makes GL calls, so the context must be current, from the constructor
 * through to the destructor.
 */
#include "engine/render/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Compat.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The same matrix to the bit, so what is found from one holds for the other.
bool SameBits(const Mat4& a, const Mat4& b) {
    // Bits are compared, not float values: 0.0 and -0.0 count as different, while a NaN matches an
    // identical NaN. A false mismatch costs no more than a recomputation.
    for (int i = 0; i < 16; ++i)
        if (BitCast<uint32_t>(a.m[i]) != BitCast<uint32_t>(b.m[i])) return false;
    return true;
}

// A zero normal stays zero instead of dividing by zero, so such a vertex gets ambient light alone.
// uLit blends between the flat colour at 0 and the shaded one at 1, which lets one program serve
// both kinds of mesh.
const char* kLitVs = R"(#version 100
attribute vec3 aPos;
attribute vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
varying vec4 vColor;
void main() {
    vec3 n = uNormalMat * aNormal;
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * max(dot(n, uToLight), 0.0));
    vColor = vec4(mix(uColor.rgb, lit, uLit), uColor.a);
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// Paired with the lit, outline and stream vertex shaders, so each of them must write vColor.
const char* kColorFs = R"(#version 100
precision mediump float;
varying vec4 vColor;
void main() { gl_FragColor = vColor; }
)";

// The push is multiplied by c.w because the GPU divides by w afterwards, which keeps the ring
// equally wide at any distance. With a viewport 800 wide uPixel.x is 2/800 = 0.0025, so a width of
// 4 moves a vertex sideways by 0.01 of clip space, which is 4 pixels. The normal goes in with w =
// 0 so that translation does not bend its direction.
const char* kOutlineVs = R"(#version 100
attribute vec3 aPos;
attribute vec3 aSmooth;
uniform mat4 uMvp;
uniform vec2 uPixel;
uniform float uWidth;
uniform vec4 uColor;
varying vec4 vColor;
void main() {
    vec4 c = uMvp * vec4(aPos, 1.0);
    vec2 d = (uMvp * vec4(aSmooth, 0.0)).xy;
    float len = length(d);
    d = len > 1e-6 ? d / len : vec2(0.0);
    c.xy += d * uWidth * uPixel * c.w;
    vColor = uColor;
    gl_Position = c;
}
)";

// Serves both the textured and the plain program. The matrix has another name here than in the
// mesh shaders, and Program::Build puts either one in uMvp.
const char* kStreamVs = R"(#version 100
attribute vec3 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform mat4 uViewProj;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kStreamFs = R"(#version 100
precision mediump float;
uniform sampler2D uTex;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTex, vUv) * vColor; }
)";

// An outline ring as the union of sixteen copies of the glyph around it: the coverage a fragment
// gets from copies blended one over another, 1 - prod(1 - a), taken in one pass. A copy covers
// only where its glyph quad lies, so offsets outside the glyph's own atlas box count for nothing.
// Font atlases are white, so the ring's colour is its vertex colour.
const char* kRingVs = R"(#version 100
attribute vec3 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec4 aBox;
attribute vec2 aStep;
uniform mat4 uViewProj;
varying vec2 vUv;
varying vec4 vColor;
varying vec4 vBox;
varying vec2 vStep;
void main() {
    vUv = aUv;
    vColor = aColor;
    vBox = aBox;
    vStep = aStep;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Sixteen directions are 22.5 degrees apart. Each one adds a texture read per fragment, so this
// number sets the cost of a ring.
constexpr int kRingSteps = 16;

// The directions are written into the source as constants, the loop unrolled.
std::string RingFragmentSource() {
    // Through gives the share of light that one copy lets pass. It steps backwards from the
    // fragment, because a copy moved by +direction shows here what the glyph has at -direction.
    // Two copies of alpha 0.5 let through 0.5 * 0.5 = 0.25, so the ring's alpha would be 0.75.
    std::string src = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTex;
varying vec2 vUv;
varying vec4 vColor;
varying vec4 vBox;
varying vec2 vStep;
float Through(vec2 direction) {
    vec2 uv = vUv - direction * vStep;
    vec2 inside = step(vBox.xy, uv) * step(uv, vBox.zw);
    return 1.0 - texture2D(uTex, uv).a * vColor.a * inside.x * inside.y;
}
void main() {
    float through = 1.0;
)";
    for (int i = 0; i < kRingSteps; ++i) {
        // Step 4 of 16 gives a quarter turn, a direction of about (0, 1).
        float a = 6.2831853f * static_cast<float>(i) / kRingSteps;
        char line[96];
        // Nine significant digits keep a float exact. Step 0 prints as vec2(1, 0) without decimal
        // points, which GLSL accepts inside a constructor. A line takes fewer than 70 characters,
        // so it fits the buffer.
        std::snprintf(line, sizeof line, "    through *= Through(vec2(%.9g, %.9g));\n",
                      static_cast<double>(std::cos(a)), static_cast<double>(std::sin(a)));
        src += line;
    }
    return src + "    gl_FragColor = vec4(vColor.rgb, 1.0 - through);\n}\n";
}

// Counted in drawn frames, not in time, since frameNumber moves once per Draw.
constexpr int kEvictAfterFrames = 300;

// Returns a shader that the caller must delete, or 0 after logging the driver's message, with
// nothing left to free.
GLuint Compile(GLenum type, const char* src) {
    GLuint sh = glCreateShader(type);
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(sh, sizeof log, nullptr, log);
        Log::Error("RENDER", std::string("shader does not compile: ") + log);
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

// A program is compiled and linked the first time it is used: the start-up picture needs only the
// plain one, and each compile costs milliseconds on a software driver.
struct Program {
    GLuint id = 0;
    // -1 is GL's own answer for a uniform a program lacks, and glUniform calls ignore that
    // location. One set of fields can therefore serve all the programs.
    GLint uMvp = -1, uNormalMat = -1, uColor = -1, uToLight = -1, uLightColor = -1, uAmbient = -1, uLit = -1;
    GLint uPixel = -1, uWidth = -1, uTex = -1;

    // Makes no GL call, so a State can be constructed before anything is compiled. The order of
    // the attribute names sets their locations: the first is 0, the next 1, and so on.
    Program(const char* vertex, std::string fragment, std::initializer_list<const char*> attributeNames)
        : vs(vertex), fs(std::move(fragment)), attributes(attributeNames) {}

    // Also true after a failed build, so a caller waiting for all programs to be tried does not
    // wait forever.
    bool tried() const { return tried_; }
    // Built and linked; false for good after a failure, which is logged once.
    bool Ready() {
        if (!tried_) {
            // Set before building, so that a failure is remembered and not repeated on every draw.
            tried_ = true;
            linked = Build();
        }
        return linked;
    }

private:
    // Just the pointer is kept, so the source must outlive the program. The fragment source is a
    // string of its own because the ring's is put together at run time.
    const char* vs;
    std::string fs;
    std::vector<const char*> attributes;
    bool tried_ = false, linked = false;

    bool Build() {
        // Both shaders are compiled even if the first fails, so one run logs the errors of both.
        GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs.c_str());
        if (!v || !f) {
            if (v) glDeleteShader(v);
            if (f) glDeleteShader(f);
            return false;
        }
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        GLuint loc = 0;
        // Locations take effect at link time, so they must be bound before glLinkProgram. The
        // glVertexAttribPointer calls below use these fixed numbers.
        for (const char* a : attributes) glBindAttribLocation(id, loc++, a);
        glLinkProgram(id);
        // GL keeps an attached shader alive until its program goes, so deleting here merely gives
        // up our own hold on it.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            Log::Error("RENDER", std::string("program does not link: ") + log);
            // id keeps the program that did not link. Ready() stays false, so it is not drawn
            // with, and the destructor deletes it.
            return false;
        }
        uMvp = glGetUniformLocation(id, "uMvp");
        // The stream and ring shaders name their matrix uViewProj. Storing it in the same field
        // lets UseVertices treat all of them alike.
        if (uMvp < 0) uMvp = glGetUniformLocation(id, "uViewProj");
        uNormalMat = glGetUniformLocation(id, "uNormalMat");
        uColor = glGetUniformLocation(id, "uColor");
        uToLight = glGetUniformLocation(id, "uToLight");
        uLightColor = glGetUniformLocation(id, "uLightColor");
        uAmbient = glGetUniformLocation(id, "uAmbient");
        uLit = glGetUniformLocation(id, "uLit");
        uPixel = glGetUniformLocation(id, "uPixel");
        uWidth = glGetUniformLocation(id, "uWidth");
        uTex = glGetUniformLocation(id, "uTex");
        return true;
    }
};

// One vertex buffer and one index buffer hold all sub-meshes of a mesh. A vbo of 0 means that
// nothing has been made yet, and version tells which state of the mesh was uploaded.
struct GpuMesh {
    GLuint vbo = 0, ibo = 0;
    uint64_t version = 0;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // first index and count per sub-mesh
    int64_t lastUsed = 0;
};

// The size is remembered to tell whether new pixels fit the storage the texture already has.
struct GpuTexture {
    GLuint name = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
};

}  // namespace

struct GlRenderer::State {
    bool ready = false;
    // aPos is attribute 0 in every program. The stream programs and the ring also agree on 1 and
    // 2, which is what lets UseVertices set up either layout.
    Program lit{kLitVs, kColorFs, {"aPos", "aNormal"}};
    Program outline{kOutlineVs, kColorFs, {"aPos", "aSmooth"}};
    Program stream{kStreamVs, kStreamFs, {"aPos", "aUv", "aColor"}};
    Program plain{kStreamVs, kColorFs, {"aPos", "aUv", "aColor"}};
    Program ring{kRingVs, RingFragmentSource(), {"aPos", "aUv", "aColor", "aBox", "aStep"}};
    // Refilled by DrawStream as needed: streamVbo with the pass's shared vertices, ringVbo with
    // its rings, keptVbo with one kept batch at a time.
    GLuint streamVbo = 0, ringVbo = 0, keptVbo = 0;
    // A single white texel that stands in for a null texture.
    GLuint white = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    int64_t frameNumber = 0;  // frames drawn, for evicting unused GL objects
    FindMeshRows findMeshRows;
    // Scratch space with one entry per mesh of the pass being drawn, at the same index.
    std::vector<RowSpan> meshRows;
    bool cutHiddenMeshRows = true;
    // A running total over frames and cameras; Draw does not set it back to zero.
    int64_t hiddenMeshRows = 0;
    // The only pixels this frame's draws may change (x, y, width, height), while a part of the screen
    // is read; each draw's own scissor is cut to it, and a draw wholly outside it is left out.
    bool limited = false;
    GLint limit[4] = {0, 0, 0, 0};

    // False (nothing set) when no pixel of the box is left inside the limit.
    bool Scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
        // Works with edges rather than sizes. A box at x 10 with width 50 spans 10 to 60; a limit
        // at x 40 with width 100 spans 40 to 140; what is left is 40 to 60, a width of 20.
        GLint x0 = x, y0 = y, x1 = x + std::max(0, width), y1 = y + std::max(0, height);
        if (limited) {
            x0 = std::max(x0, limit[0]);
            y0 = std::max(y0, limit[1]);
            x1 = std::min(x1, limit[0] + limit[2]);
            y1 = std::min(y1, limit[1] + limit[3]);
        }
        // The earlier scissor stays in force after a false, so the caller must skip its draw or
        // clear.
        if (x1 <= x0 || y1 <= y0) return false;
        glScissor(x0, y0, x1 - x0, y1 - y0);
        return true;
    }
    bool Scissor(const Rect& r) {
        // Fractions are cut off, position and size each on its own: x 10.7 with width 5.6 covers
        // pixels 10 to 14. A negative size becomes 0 and so gives false.
        return Scissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y),
                       static_cast<GLsizei>(std::max(0.f, r.width)),
                       static_cast<GLsizei>(std::max(0.f, r.height)));
    }
    // For a clear of the whole screen: no scissor, or the limit's.
    void ScissorWholeScreen() {
        // glClear ignores the viewport but obeys the scissor, so this alone decides what a
        // whole-screen clear touches.
        if (!limited) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(limit[0], limit[1], limit[2], limit[3]);
    }

    // The reference stays valid while other meshes are added, since an unordered_map does not move
    // its elements. Only Evict erases entries, and Draw runs it after the last draw. An upload
    // changes the bound buffers, so callers bind theirs after this call.
    GpuMesh& MeshFor(const Mesh& m) {
        GpuMesh& g = meshes[m.serial()];
        g.lastUsed = frameNumber;
        // The usual path: this version is already on the GPU. After a change the same two buffers
        // are filled again.
        if (g.vbo && g.version == m.version()) return g;
        if (!g.vbo) {
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        // Read below at each vertex index without a check, so it must have an entry for every
        // vertex.
        std::vector<Vec3> smooth = m.ComputeSmoothNormals();
        const auto& verts = m.vertices();
        // A mesh built without normals is shaded by its faces.
        std::vector<Vec3> computed;
        // `computed` is declared outside the expression so that `normals` can refer to the result
        // after it.
        const auto& normals =
            m.normals().size() == verts.size() ? m.normals() : (computed = m.ComputeFaceNormals());
        std::vector<float> data;
        // Nine floats make 36 bytes per vertex: position at byte 0, normal at 12, smooth normal at
        // 24. DrawCamera has these numbers written into its attribute pointers, so both places
        // must change together.
        data.reserve(verts.size() * 9);
        for (size_t i = 0; i < verts.size(); ++i) {
            Vec3 n = i < normals.size() ? normals[i] : Vec3{};
            data.insert(data.end(), {verts[i].x, verts[i].y, verts[i].z, n.x, n.y, n.z, smooth[i].x,
                                     smooth[i].y, smooth[i].z});
        }
        // Indices are 16 bits wide to match GL_UNSIGNED_SHORT in the draws, so a mesh can address
        // vertices 0 to 65535.
        std::vector<uint16_t> indices;
        g.ranges.clear();
        for (int s = 0; s < m.subMeshCount(); ++s) {
            const auto& tris = m.GetTriangles(s);
            // Recorded before the indices are added, so `first` is where this sub-mesh begins.
            // Sub-meshes of 36 and 6 indices give (0, 36) and (36, 6), and the second is drawn
            // from byte 36 * 2 = 72.
            g.ranges.emplace_back(static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(tris.size()));
            indices.insert(indices.end(), tris.begin(), tris.end());
        }
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        g.version = m.version();
        return g;
    }

    // Gives the GL name to bind. An upload leaves the texture bound but the early returns bind
    // nothing, so the caller binds the result either way.
    GLuint TextureFor(const Texture* t) {
        if (!t) return white;
        GpuTexture& g = textures[t->serial()];
        g.lastUsed = frameNumber;
        if (g.name && g.version == t->version()) return g.name;
        bool fresh = !g.name;
        if (fresh) glGenTextures(1, &g.name);
        glBindTexture(GL_TEXTURE_2D, g.name);
        // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is
        // 64. Each side is tested on its own, so 64 by 128 passes.
        bool pot = (t->width() & (t->width() - 1)) == 0 && (t->height() & (t->height() - 1)) == 0;
        bool mips = t->mipmaps() && pot;
        // New storage is needed for a new texture or a changed size; otherwise the pixels are
        // replaced in place.
        if (fresh || g.width != t->width() || g.height != t->height()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t->pixels().data());
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width(), t->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            t->pixels().data());
        }
        // Repeated after each upload, or the smaller levels would go on showing the old pixels.
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        // Clamped and unmipmapped unless square powers of two: all GL ES 2 allows for other sizes.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Set for every texture, including those with mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        g.width = t->width();
        g.height = t->height();
        g.version = t->version();
        return g.name;
    }

    // Dropping an entry loses nothing for good: the next MeshFor or TextureFor finds none and
    // uploads again.
    void Evict() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frameNumber - it->second.lastUsed > kEvictAfterFrames) {
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                // erase returns the next entry, so the iterator moves on here only in the other
                // branch.
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (frameNumber - it->second.lastUsed > kEvictAfterFrames) {
                glDeleteTextures(1, &it->second.name);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Binds `program` over `vbo`, whose vertices begin with a position, texture coordinates and a
    // colour, as both stream layouts do.
    template <class Vertex>
    void UseVertices(const Program& program, const Mat4& viewProj, GLuint vbo) {
        glUseProgram(program.id);
        glUniformMatrix4fv(program.uMvp, 1, GL_FALSE, viewProj.m);
        // The plain program has no sampler. The others read unit 0, which DrawStream makes active.
        if (program.uTex >= 0) glUniform1i(program.uTex, 0);
        // Must come before the attribute pointers, because each pointer records the buffer bound
        // at the time of its call.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const GLsizei stride = sizeof(Vertex);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        // Normalized: a byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
    }

    // The stream's programs share its vertex layout: with a texture, or plain colour.
    void UseStream(const Program& program, const Mat4& viewProj) {
        UseVertices<RenderVertex>(program, viewProj, streamVbo);
        // Stream vertices have no box or step. Left enabled, these two would still read from the
        // ring buffer, which may hold fewer vertices than the draw asks for.
        glDisableVertexAttribArray(3);
        glDisableVertexAttribArray(4);
    }

    void UseRing(const Mat4& viewProj) {
        UseVertices<RingVertex>(ring, viewProj, ringVbo);
        const GLsizei stride = sizeof(RingVertex);
        glEnableVertexAttribArray(3);
        glEnableVertexAttribArray(4);
        // boxMin and boxMax lie side by side: one vec4.
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(RingVertex, boxMin)));
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(RingVertex, step)));
    }

    // Draws the batches strictly in the given order, since blending depends on it. The caller sets
    // blending, its function and the depth state first. With scissorByClip each batch gets its own
    // scissor; without it, the one the caller has set stays.
    void DrawStream(const std::vector<RenderVertex>& vertices, const std::vector<RingVertex>& rings,
                    const std::vector<VertexBatch>& batches, const Mat4& viewProj, bool scissorByClip,
                    const Rect& baseScissor) {
        if (batches.empty()) return;
        if (!rings.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, ringVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rings.size() * sizeof(RingVertex)),
                         rings.data(), GL_STREAM_DRAW);
        }
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(RenderVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        // Batches without a texture skip sampling: a white texel times the colour is the colour.
        enum class Kind { None, Textured, Plain, Ring } bound = Kind::None;
        glActiveTexture(GL_TEXTURE0);
        bool blending = true;  // the callers draw the stream blended
        for (const VertexBatch& b : batches) {
            // A ring batch counts as a ring whether or not it has a texture; its texture, if it
            // has one, is still bound below.
            Kind want = b.ring ? Kind::Ring : b.texture ? Kind::Textured : Kind::Plain;
            Program& program = want == Kind::Ring ? ring : want == Kind::Textured ? stream : plain;
            // A program that failed to build costs its own batches, and the rest are still drawn.
            if (!program.Ready()) continue;
            if (b.kept) {
                // Vertices a line keeps: uploaded on their own, then the stream is bound again.
                UseVertices<RenderVertex>(program, viewProj, keptVbo);
                // Filling the buffer after its pointers are set is fine: a pointer holds the
                // buffer and an offset, not the data.
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.count * sizeof(RenderVertex)),
                             b.Vertices(vertices), GL_STREAM_DRAW);
                glDisableVertexAttribArray(3);
                glDisableVertexAttribArray(4);
                // Makes the next batch that is not kept bind its own buffer again, even if it is
                // of the same kind.
                bound = Kind::None;
            } else if (want != bound) {
                if (want == Kind::Ring)
                    UseRing(viewProj);
                else
                    UseStream(program, viewProj);
                bound = want;
            }
            // A clip without width means the batch is not clipped and gets the base scissor. When
            // nothing shows, just the draw call is skipped, so the tracking of program and
            // blending stays true to GL's state.
            bool shows = !scissorByClip || Scissor(b.clip.width > 0 ? b.clip : baseScissor);
            // Equal values mean the state is the wrong one: an opaque batch while blending is on,
            // or a translucent one while it is off.
            if (b.opaque == blending) {
                // Full alpha over anything gives the source itself: the same pixels unblended.
                blending = !b.opaque;
                if (blending)
                    glEnable(GL_BLEND);
                else
                    glDisable(GL_BLEND);
            }
            // Done for a hidden batch too, which keeps its texture marked as used and so away from
            // Evict.
            if (b.texture) glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
            if (b.overMeshes) glDisable(GL_DEPTH_TEST);
            // A kept batch has the buffer to itself and begins at 0. For the others `first` counts
            // within the stream or the ring array, whichever the batch's kind has bound.
            if (shows)
                glDrawArrays(GL_TRIANGLES, b.kept ? 0 : static_cast<GLint>(b.first),
                             static_cast<GLsizei>(b.count));
            if (b.overMeshes) glEnable(GL_DEPTH_TEST);
        }
        // Hands blending back switched on, as it was on entry.
        if (!blending) glEnable(GL_BLEND);
        // The mesh draws use attributes 0 and 1, so only those two stay enabled.
        glDisableVertexAttribArray(4);
        glDisableVertexAttribArray(3);
        glDisableVertexAttribArray(2);
    }

    // The whole-screen clear; when the pass clears its own viewport anyway, only the bars around it.
    void ClearAround(const RenderFrame& frame, const CameraPass& pass) {
        const Color& c = pass.wholeScreenColor;
        glClearColor(c.r, c.g, c.b, c.a);
        // glClear leaves depth untouched while the depth mask is off.
        glDepthMask(GL_TRUE);
        if (pass.clearFlags != CameraClearFlags::SolidColor || pass.viewport.width <= 0 ||
            pass.viewport.height <= 0) {
            ScissorWholeScreen();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        int w = frame.width, h = frame.height;
        int x0 = std::clamp(static_cast<int>(pass.viewport.x), 0, w);
        int y0 = std::clamp(static_cast<int>(pass.viewport.y), 0, h);
        // The lower bound is x0, so a viewport partly or wholly off the screen cannot give a
        // negative width.
        int x1 = std::clamp(static_cast<int>(pass.viewport.xMax()), x0, w);
        int y1 = std::clamp(static_cast<int>(pass.viewport.yMax()), y0, h);
        // Left and right bars take the full height, and the bottom and top ones fit between them,
        // so no pixel is cleared twice. A 1000 by 600 frame with a viewport 800 wide at x 100
        // gives {0, 0, 100, 600} and {900, 0, 100, 600}; the other two have no height and are
        // skipped.
        const int bars[4][4] = {
            {0, 0, x0, h}, {x1, 0, w - x1, h}, {x0, 0, x1 - x0, y0}, {x0, y1, x1 - x0, h - y1}};
        glEnable(GL_SCISSOR_TEST);
        for (const auto& b : bars) {
            if (b[2] <= 0 || b[3] <= 0 || !Scissor(b[0], b[1], b[2], b[3])) continue;
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    }

    void DrawCamera(const RenderFrame& frame, const CameraPass& pass) {
        const Rect& v = pass.viewport;
        // Comes before the size check, so a camera with an empty viewport still clears the screen
        // around it.
        if (pass.clearWholeScreen) ClearAround(frame, pass);
        if (v.width <= 0 || v.height <= 0) return;
        glViewport(static_cast<GLint>(v.x), static_cast<GLint>(v.y), static_cast<GLsizei>(v.width),
                   static_cast<GLsizei>(v.height));
        glEnable(GL_SCISSOR_TEST);
        // Nothing of the camera is read: its clear and draws change no pixel that is.
        if (!Scissor(v)) return;
        glDepthMask(GL_TRUE);
        if (pass.clearFlags == CameraClearFlags::SolidColor) {
            const Color& c = pass.background;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (pass.clearFlags == CameraClearFlags::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        // A fragment at equal depth passes, so of two surfaces at the same depth the later one
        // shows.
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);

        if (!pass.outlines.empty() && outline.Ready()) {
            // Only the hull's far side, pushed out in screen space, shows around the silhouette.
            glEnable(GL_CULL_FACE);
            // With clockwise faces as the front and the front culled, the faces turned away from
            // the camera remain.
            glFrontFace(GL_CW);
            glCullFace(GL_FRONT);
            glUseProgram(outline.id);
            // Clip space is 2 units wide across the viewport, so this is the size of one pixel in
            // it.
            glUniform2f(outline.uPixel, 2.f / v.width, 2.f / v.height);
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(1);
            for (const OutlineDraw& o : pass.outlines) {
                GpuMesh& g = MeshFor(*o.mesh);
                Mat4 mvp = pass.viewProjection * o.model;
                glUniformMatrix4fv(outline.uMvp, 1, GL_FALSE, mvp.m);
                glUniform1f(outline.uWidth, o.widthPixels);
                glUniform4f(outline.uColor, o.color.r, o.color.g, o.color.b, o.color.a);
                glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
                glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(0));
                // Byte 24 is the smooth normal. Where faces meet at a hard edge, their separate
                // normals would pull the hull apart.
                glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(24));
                for (const auto& [first, count] : g.ranges)
                    if (count)
                        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                                       reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 2));
            }
            glDisable(GL_CULL_FACE);
        }

        if (!pass.meshes.empty() && lit.Ready()) {
            glUseProgram(lit.id);
            // The light's direction is the way it travels, while the shader wants the way back to
            // it.
            Vec3 toLight = (-frame.light.direction).Normalized();
            glUniform3f(lit.uToLight, toLight.x, toLight.y, toLight.z);
            glUniform3f(lit.uLightColor, frame.light.color.r, frame.light.color.g, frame.light.color.b);
            glUniform3f(lit.uAmbient, frame.light.ambient.r, frame.light.ambient.g, frame.light.ambient.b);
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(1);
            // Neighbouring draws of the same mesh share one set of bindings.
            const Mesh* bound = nullptr;
            GpuMesh* g = nullptr;
            // 0: no culling; 1: front faces clockwise; 2: counter-clockwise (a mirrored model).
            int culling = 0;
            glCullFace(GL_BACK);
            const RowSpan whole{static_cast<int>(v.y), static_cast<int>(v.y + v.height)};
            // The finder must leave one entry per mesh, since the loop reads meshRows[k] for each
            // of them.
            if (cutHiddenMeshRows && findMeshRows)
                findMeshRows(pass.meshes, pass.viewProjection, v, meshRows);
            else
                meshRows.assign(pass.meshes.size(), whole);
            // Matches the scissor set for the viewport above, so meshes with nothing hidden need
            // no scissor call.
            RowSpan scissored = whole;
            bool shows = true;  // the scissor keeps some pixel of the rows
            const Mat4* normalOf = nullptr;
            float nm[9] = {};
            for (size_t k = 0; k < pass.meshes.size(); ++k) {
                const MeshDraw& d = pass.meshes[k];
                // Rows where nearer meshes hide this one are left out; the depth test would drop them.
                const RowSpan& rows = meshRows[k];
                // With 600 rows in the viewport, a mesh left with rows 100 to 400 adds 300, and
                // one with none left adds all 600.
                hiddenMeshRows += (whole.end - whole.first) - std::max(0, rows.end - rows.first);
                if (rows.empty()) continue;
                if (rows != scissored) {
                    scissored = rows;
                    // The answer is kept with the rows: following meshes with the same rows skip
                    // the call and reuse `shows`.
                    shows = Scissor(static_cast<GLint>(v.x), rows.first, static_cast<GLsizei>(v.width),
                                    rows.end - rows.first);
                }
                if (!shows) continue;
                // Mirroring a model reverses the winding of its triangles, so the front is then
                // the other way round.
                int want = d.cullBack ? (d.mirrored ? 2 : 1) : 0;
                if (want != culling) {
                    if (want == 0) {
                        glDisable(GL_CULL_FACE);
                    } else {
                        glEnable(GL_CULL_FACE);
                        glFrontFace(want == 1 ? GL_CW : GL_CCW);
                    }
                    culling = want;
                }
                if (d.mesh != bound) {
                    g = &MeshFor(*d.mesh);
                    bound = d.mesh;
                    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
                    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
                    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(0));
                    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(12));
                }
                Mat4 mvp = pass.viewProjection * d.model;
                // The inverse transpose of the model's 3x3, found only for frames that are drawn; the
                // submeshes of one object share it.
                if (!normalOf || !SameBits(*normalOf, d.model)) {
                    Mat4 inv = d.model.Inverse();
                    // Reading inv(c, r) for column c and row r does the transposing here, because
                    // GL ES 2 takes only GL_FALSE for a matrix upload's transpose flag. For a
                    // model stretched by 2 along x, the normal's x is multiplied by 0.5, which
                    // keeps it at right angles to the surface; the shader restores its length.
                    for (int c = 0; c < 3; ++c)
                        for (int r = 0; r < 3; ++r) nm[c * 3 + r] = inv(c, r);
                    normalOf = &d.model;
                }
                glUniformMatrix4fv(lit.uMvp, 1, GL_FALSE, mvp.m);
                glUniformMatrix3fv(lit.uNormalMat, 1, GL_FALSE, nm);
                glUniform4f(lit.uColor, d.color.r, d.color.g, d.color.b, d.color.a);
                glUniform1f(lit.uLit, d.lit ? 1.f : 0.f);
                // A sub-mesh number past the end of the mesh's ranges draws nothing.
                if (d.submesh < static_cast<int>(g->ranges.size())) {
                    auto [first, count] = g->ranges[d.submesh];
                    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                                   reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 2));
                }
            }
            // The stream that follows sets no scissor of its own in a camera pass, so the whole
            // viewport must be open again. This cannot fail, as the same box passed at the top.
            if (scissored != whole) Scissor(v);
            glDisable(GL_CULL_FACE);
            glFrontFace(GL_CW);
        }

        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target's stays right: 0.5 over an opaque 1 gives
        // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Stream vertices are still tested against the meshes' depth, but write none, so
        // translucent pieces do not cut holes in one another.
        glDepthMask(GL_FALSE);
        DrawStream(pass.vertices, pass.rings, pass.batches, pass.viewProjection, false, v);
        glDepthMask(GL_TRUE);
    }
};

GlRenderer::GlRenderer() : s_(std::make_unique<State>()) {
    // The plain program draws the start-up picture; the others wait for their first draw.
    s_->ready = s_->plain.Ready();
    glGenBuffers(1, &s_->streamVbo);
    glGenBuffers(1, &s_->ringVbo);
    glGenBuffers(1, &s_->keptVbo);
    glGenTextures(1, &s_->white);
    glBindTexture(GL_TEXTURE_2D, s_->white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Rows of pixels lie directly one after another, both when uploading and when reading back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

GlRenderer::~GlRenderer() {
    for (auto& [key, g] : s_->meshes) {
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [key, g] : s_->textures) glDeleteTextures(1, &g.name);
    glDeleteTextures(1, &s_->white);
    glDeleteBuffers(1, &s_->streamVbo);
    glDeleteBuffers(1, &s_->ringVbo);
    glDeleteBuffers(1, &s_->keptVbo);
    // A program that was never tried, or whose shaders did not compile, has id 0.
    for (Program* p : {&s_->lit, &s_->outline, &s_->stream, &s_->plain, &s_->ring})
        if (p->id) glDeleteProgram(p->id);
}

bool GlRenderer::IsReady() const {
    return s_->ready;
}

// Builds at most one program per call, so that the cost can be spread over frames. Programs that a
// draw has already built are passed over. True means all four have been tried, not that all of
// them work.
bool GlRenderer::BuildNextProgram() {
    // In the order the home screen first draws with them.
    Program* const programs[] = {&s_->stream, &s_->ring, &s_->lit, &s_->outline};
    for (Program* p : programs)
        if (!p->tried()) {
            p->Ready();
            break;
        }
    return std::all_of(std::begin(programs), std::end(programs), [](const Program* p) { return p->tried(); });
}

// With an empty function each mesh is drawn over all rows of its viewport, as when cutting is
// switched off.
void GlRenderer::SetMeshRows(FindMeshRows rows) {
    s_->findMeshRows = std::move(rows);
}

void GlRenderer::SetCutHiddenMeshRows(bool on) {
    s_->cutHiddenMeshRows = on;
}

int64_t GlRenderer::hiddenMeshRows() const {
    return s_->hiddenMeshRows;
}

void GlRenderer::Draw(const RenderFrame& frame, uint32_t framebuffer, const Rect* onlyPixels) {
    if (!s_->ready) return;
    // Set anew for each frame, so the limit of an earlier call does not linger.
    s_->limited = onlyPixels != nullptr;
    if (onlyPixels) {
        s_->limit[0] = static_cast<GLint>(onlyPixels->x);
        s_->limit[1] = static_cast<GLint>(onlyPixels->y);
        s_->limit[2] = static_cast<GLint>(onlyPixels->width);
        s_->limit[3] = static_cast<GLint>(onlyPixels->height);
    }
    // Moved on before anything is drawn, so that what this frame uses is stamped with its own
    // number.
    ++s_->frameNumber;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (frame.cameras.empty()) {
        // Nothing films the scene: black rather than whatever the last frame left.
        s_->ScissorWholeScreen();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < frame.cameras.size(); ++i) {
        const CameraPass& pass = frame.cameras[i];
        // A depth-only clear for a camera that draws nothing matters only to a later camera that
        // keeps the depth it finds.
        bool keepsDepth = false;
        // An empty depth-only camera followed by one that clears to a solid colour is skipped.
        // Followed by one with Nothing, it must still clear.
        for (size_t j = i + 1; j < frame.cameras.size(); ++j)
            keepsDepth = keepsDepth || frame.cameras[j].clearFlags == CameraClearFlags::Nothing;
        bool empty = pass.meshes.empty() && pass.outlines.empty() && pass.batches.empty();
        if (empty && !keepsDepth && !pass.clearWholeScreen && pass.clearFlags == CameraClearFlags::Depth)
            continue;
        s_->DrawCamera(frame, pass);
    }

    // The UI on top of everything, in screen pixels from the lower left.
    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    // Maps x from 0 to width onto -1 to 1, so at a width of 800 the pixel position 400 lands at 0,
    // the middle.
    Mat4 screen = Mat4::Ortho(0, static_cast<float>(frame.width), 0, static_cast<float>(frame.height), -1, 1);
    s_->DrawStream(frame.overlay.vertices, frame.overlay.rings, frame.overlay.batches, screen, true,
                   Rect{0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)});
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Looked at every 60th frame: something last used in frame 10 is over the limit from frame 311
    // and goes in frame 360.
    if (s_->frameNumber % 60 == 0) s_->Evict();
}

void GlRenderer::Flush() {
    glFlush();
}

void GlRenderer::ReadPixels(int x, int y, int width, int height, uint32_t framebuffer,
                            std::vector<Color32>& out) {
    // Negative sizes count as 0 and leave `out` empty. The cast makes the product a size_t, so it
    // is not worked out in int.
    out.assign(static_cast<size_t>(std::max(0, width)) * std::max(0, height), Color32{});
    if (out.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // GL's rows start at the bottom, so out[0] is the lower left pixel of the box. Four bytes are
    // written per pixel, in the order red, green, blue, alpha, which is the layout Color32 must
    // have.
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

}  // namespace engine
