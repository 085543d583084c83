// The OpenGL device: frames, the screen batch, texture uploads and read-back.
//
// Sections: [programs] [textures] [frame] [screen batch], then the 3D scene: [shader sources]
// [meshes] [programs and state] [views and draws]
#include "render_gl/GlRenderDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/RenderTexture.h"
#include "render/Texture2D.h"

namespace Engine {

namespace {

// Positions arrive in pixels with the origin at the bottom left, and the division by the screen
// size maps them to clip space. On a screen 160 wide, x = 0 gives -1, x = 40 gives 40 / 160 * 2 -
// 1 = -0.5 and x = 160 gives 1. Depth is fixed at 0, since the batch is layered by draw order.
constexpr const char* kScreenVertex = R"(#version 330 core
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

// Texture times vertex colour, with no branch for untextured quads: those sample the white texel
// that BindTexture puts in for a null texture, which leaves the vertex colour as it is.
constexpr const char* kScreenFragment = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() { o_Color = texture(u_Texture, v_Uv) * v_Color; }
)";

// Writes `bytes` at the start of the buffer bound to `target`. A store too small for them is
// made anew, of `grown` bytes or just enough when that is more; `capacity` keeps its size.
void UploadBuffer(const GLenum target, const void* const data, const std::size_t bytes, std::size_t& capacity,
                  const std::size_t grown, const GLenum usage) {
    // With a capacity of 1000 and `grown` at 1500, a write of 1100 bytes makes a store of 1500 and
    // one of 1800 makes exactly 1800. On the first upload both capacity and `grown` are 0, so the
    // store is as large as the data.
    if (bytes > capacity) {
        capacity = std::max(bytes, grown);
        // A null pointer allocates without filling, and glBufferData drops the old contents. That
        // loses nothing here, because callers pass the whole buffer each time and the write below
        // starts at offset 0.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, usage);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Returns the shader name, or 0 with `error` holding the program's name, the stage and the
// driver's log. The failed shader object is deleted here, so a caller has something to free only
// when the result is not 0.
uint32_t CompileStage(const GLenum stage, const char* source, const std::string& name, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = name + (stage == GL_VERTEX_SHADER ? ": vertex stage: " : ": fragment stage: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// ---- [programs]

uint32_t BuildGlProgram(const char* vertex, const char* fragment, const std::string& name, std::string& error) {
    const uint32_t vs = CompileStage(GL_VERTEX_SHADER, vertex, name, error);
    if (vs == 0) return 0;
    const uint32_t fs = CompileStage(GL_FRAGMENT_SHADER, fragment, name, error);
    // The vertex stage has already compiled by now and belongs to this function, so it must be
    // freed before giving up.
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it: GL keeps it until the program lets go of it. From
    // here on the program is the single object to manage, whether the link worked or not.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // Stages that compile alone can still fail together, for instance when an `in` of the fragment
    // stage has no matching `out`. So the link has its own check, and 0 means failure here as
    // well.
    if (ok == 0) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        error = name + ": link: " + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Needs a current GL context, as does every other call into GL. A constructor cannot return an
// error, so a failed build is kept in `error_` for Ready to hand out, and the remaining objects
// are still made.
GlRenderDevice::GlRenderDevice() {
    screenProgram_ = BuildGlProgram(kScreenVertex, kScreenFragment, "screen batch", error_);
    if (screenProgram_ != 0) {
        screenSizeLocation_ = glGetUniformLocation(screenProgram_, "u_ScreenSize");
        // glUniform1i writes to the program in use, so the program is made current first. Unit 0
        // is where DrawScreenBatch binds each command's texture, so the sampler needs setting just
        // once.
        glUseProgram(screenProgram_);
        glUniform1i(glGetUniformLocation(screenProgram_, "u_Texture"), 0);
    }
    glGenVertexArrays(1, &screenVao_);
    glGenBuffers(1, &screenVbo_);
    glGenBuffers(1, &screenIbo_);
    glBindVertexArray(screenVao_);
    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call,
    // so the vertex buffer must be bound before the attributes are described. The index buffer
    // binding is itself part of the vertex array's state.
    glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, screenIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(offsetof(ScreenVertex, X)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(offsetof(ScreenVertex, U)));
    glEnableVertexAttribArray(2);
    // Four bytes scaled to 0..1, so 0x80 becomes 128 / 255, about 0.5. The bytes are read in
    // memory order: on a little-endian machine the lowest byte of Rgba is red, which makes
    // 0xff0000ff opaque red.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ScreenVertex),
                          reinterpret_cast<void*>(offsetof(ScreenVertex, Rgba)));
    // Unbound so that a later bind of an index buffer cannot replace the one recorded in this
    // vertex array.
    glBindVertexArray(0);

    // One opaque white texel stands in wherever a texture is null. Multiplying by it changes
    // nothing, so shaders need no untextured variant.
    const uint32_t white = 0xffffffffu;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // The default minifying filter expects mipmaps, and this texture has a single level. Without
    // this line it would count as incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// The context must still be current here. The shadow and fullscreen objects are made on first use
// and may still be 0, which the glDelete calls ignore.
GlRenderDevice::~GlRenderDevice() {
    for (const Program& p : programs_) glDeleteProgram(p.id);
    // Handles are slot numbers counted from 1, hence the loop bounds. Slots that were released
    // earlier are skipped inside the release methods, so nothing is deleted twice.
    for (uint32_t handle = 1; handle <= meshes_.size(); ++handle) ReleaseMesh(MeshHandle(handle));
    for (uint32_t handle = 1; handle <= targets_.size(); ++handle) ReleaseRenderTarget(RenderTargetHandle(handle));
    glDeleteProgram(shadowProgram_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowDepth_);
    glDeleteVertexArrays(1, &fullscreenVao_);
    glDeleteBuffers(1, &fullscreenVbo_);
    glDeleteProgram(screenProgram_);
    glDeleteBuffers(1, &screenVbo_);
    glDeleteBuffers(1, &screenIbo_);
    glDeleteVertexArrays(1, &screenVao_);
    glDeleteTextures(1, &white_);
}

// Tells whether the screen program was built. `error` is written only on failure; material shaders
// and the shadow program are built later and report through the log instead.
bool GlRenderDevice::Ready(std::string& error) const {
    if (screenProgram_ != 0) return true;
    error = error_;
    return false;
}

// ---- [textures]

void GlRenderDevice::BindTexture(const Texture2D* const texture, const int32_t unit) {
    // The unit is selected first because the binds and the upload below act on the active unit. It
    // stays selected on return.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (texture == nullptr) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    GLuint handle = texture->DeviceHandle(Serial()).Value();
    // The usual path: the GL copy exists and matches the texture's revision, so a bind is enough.
    // A changed revision falls through and sends the pixels again.
    if (handle != 0 && texture->UploadedRevision() == texture->Revision()) {
        glBindTexture(GL_TEXTURE_2D, handle);
        return;
    }
    const bool fresh = handle == 0;
    if (fresh) glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    // Rows are read with no padding between them, as they lie in Pixels().
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A new name needs storage, while an existing one is overwritten in place. The in-place write
    // counts on the texture keeping the width and height it was first uploaded with.
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->Pixels().data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->Width(), texture->Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        texture->Pixels().data());
    }
    // The smaller levels are derived from level 0, so they are rebuilt after each upload. Skipping
    // this would leave them missing or showing the old picture.
    const bool mips = texture->Filter() == FilterMode::Trilinear;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint mag = texture->Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Only minifying can use mipmaps; magnifying has just nearest and linear. Trilinear therefore
    // gives GL_LINEAR for `mag` and the mipmapped filter for `min`, while Point gives GL_NEAREST
    // for both.
    const GLint min = mips ? GL_LINEAR_MIPMAP_LINEAR : mag;
    const GLint wrap = texture->Wrap() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Filter and wrap are texture state in GL and are set on this upload path only. A change to
    // them on the texture takes effect here once its revision moves on.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Recording the revision just sent is what lets the next BindTexture take the short path.
    texture->SetDeviceHandle(TextureHandle(handle), texture->Revision(), Serial());
}

void GlRenderDevice::ReleaseTexture(const TextureHandle handle) {
    const GLuint h = handle.Value();
    glDeleteTextures(1, &h);
}

// ---- [frame]

void GlRenderDevice::BeginFrame(const int32_t width, const int32_t height, const Color& clearColor) {
    // A size of 0, as a minimised window may report, becomes 1. DrawScreenBatch passes these
    // values to a shader that divides by them, and ReadPixels checks its area against them.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    screen_.Clear();
    drawCount_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor box and the write masks, so what an earlier draw left behind could
    // limit the clear to part of the window or skip the depth buffer.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// The batch goes last so that the interface lies over whatever the scene drew. Swapping the
// buffers is not done here, so ReadPixels can still read the finished frame from the back buffer.
void GlRenderDevice::EndFrame() {
    DrawScreenBatch();
    glFlush();
}

bool GlRenderDevice::ReadPixels(const RectInt& area, const std::span<uint8_t> rgba) {
    // The area must lie wholly inside the frame size given to BeginFrame; it is refused rather
    // than cropped. An empty area is refused too.
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 || area.x + area.width > width_ ||
        area.y + area.height > height_) {
        return false;
    }
    // Four bytes a pixel with no padding: an area of 10 by 10 needs a span of exactly 400 bytes. A
    // larger span is refused as well as a smaller one.
    if (rgba.size() != static_cast<std::size_t>(area.width) * area.height * 4u) return false;
    // Drawing to a render texture or the shadow map may have left another framebuffer bound, so
    // the window's own is chosen before its back buffer is read. Rows come out bottom first, as GL
    // orders them.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

// ---- [screen batch]

void GlRenderDevice::DrawScreenBatch() {
    const auto commands = screen_.Sorted();
    // With nothing submitted, or no program to draw with, no GL state is touched.
    if (commands.empty() || screenProgram_ == 0) return;
    const auto vertices = screen_.Vertices();
    const auto indices = screen_.Indices();
    glBindVertexArray(screenVao_);
    // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array, so it
    // has to be bound again before UploadBuffer writes to that target.
    glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
    // Rewritten every frame: the stores double so that a steady frame stops growing them soon.
    UploadBuffer(GL_ARRAY_BUFFER, vertices.data(), vertices.size_bytes(), screenVboBytes_, screenVboBytes_ * 2, GL_STREAM_DRAW);
    // No bind is needed for the indices: binding the vertex array above brought its index buffer
    // with it.
    UploadBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size_bytes(), screenIboBytes_, screenIboBytes_ * 2,
                 GL_STREAM_DRAW);

    // Whatever the last draw of the scene left: the screen, not a camera's render texture, and
    // no stencil (a flattened shadow's stencil test would let only the first layer of the
    // interface through) or depth offset.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Also the frame's size rather than the last view's, since a camera may have drawn into a
    // smaller viewport.
    glViewport(0, 0, width_, height_);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Layers are ordered by the sorted commands, not by depth. With the test on, the scene's depth
    // values could hide parts of the interface.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque. Half-transparent white
    // (alpha 0.5) over opaque blue gives colour (0.5, 0.5, 1) and alpha 0.5 + 1 * 0.5 = 1; using
    // GL_SRC_ALPHA for alpha too would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(screenProgram_);
    glUniform2f(screenSizeLocation_, static_cast<float>(width_), static_cast<float>(height_));
    for (const ScreenBatch::Command& c : commands) {
        if (c.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // glScissor takes a corner and a size, counted from the bottom left like the vertices.
            // A clip from (150, 110) to (160, 120) becomes 150, 110, 10, 10.
            glScissor(c.clip.XMin(), c.clip.YMin(), c.clip.XMax() - c.clip.XMin(), c.clip.YMax() - c.clip.YMin());
        } else {
            // Scissoring is set for each command, or an unclipped one would inherit the box of the
            // clipped one before it.
            glDisable(GL_SCISSOR_TEST);
        }
        BindTexture(c.texture, 0);
        // With an index buffer bound, the last argument is a byte offset into it and not an
        // address: a first index of 6 becomes 6 * 4 = 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
    }
    // Scissor and depth mask go back to what clears and scene draws expect. Blending, culling and
    // the depth test stay as set here, and ApplyRenderState sets those for each scene draw.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace Engine


namespace Engine {

namespace {

// ---- [shader sources]
// Every material shader file holds both stages, between "#ifdef VERTEX" and "#ifdef FRAGMENT";
// these preludes give them the vertex layout, the scene's uniforms and the shared helpers.
constexpr const char* kVertexPrelude = R"(#version 330 core
#define VERTEX 1
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_BoneIndices;
layout(location = 5) in vec4 a_BoneWeights;
uniform mat4 u_Model;
uniform mat4 u_ViewProjection;
uniform mat4 u_InverseViewProjection;
uniform mat4 u_Bones[64];
uniform int u_Skinned;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec3 u_CameraPosition;
uniform mat4 u_ShadowMatrix;
uniform float u_Time;
mat4 ObjectToWorld() {
    if (u_Skinned == 0) return u_Model;
    return u_Bones[int(a_BoneIndices.x)] * a_BoneWeights.x + u_Bones[int(a_BoneIndices.y)] * a_BoneWeights.y +
           u_Bones[int(a_BoneIndices.z)] * a_BoneWeights.z + u_Bones[int(a_BoneIndices.w)] * a_BoneWeights.w;
}
vec3 WorldNormal(mat4 objectToWorld) { return normalize(mat3(objectToWorld) * a_Normal); }
)";

// Shadow divides by w and maps -1..1 to 0..1; points beside the map or beyond its far end count as
// lit. With strength 0.5 and two of four taps lit, the result is mix(1, 0.5, 0.5) = 0.75. The bias
// moves the compared depth towards the light, so that a surface does not shade itself through
// rounding. Lighting applies the shadow to the direct light only, so ambient light remains in full
// shadow.
constexpr const char* kFragmentPrelude = R"(#version 330 core
#define FRAGMENT 1
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec3 u_CameraPosition;
uniform float u_Time;
uniform sampler2DShadow u_ShadowMap;
uniform float u_ShadowStrength;
uniform int u_ReceiveShadows;
out vec4 o_Color;
// 1 in light, down to 1 - strength in full shadow; four taps soften the edge.
float Shadow(vec4 shadowCoord) {
    if (u_ReceiveShadows == 0) return 1.0;
    vec3 p = shadowCoord.xyz / shadowCoord.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float texel = 1.0 / float(textureSize(u_ShadowMap, 0).x);
    float bias = 0.0015;
    float lit = 0.0;
    lit += texture(u_ShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z - bias));
    lit += texture(u_ShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z - bias));
    lit += texture(u_ShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z - bias));
    lit += texture(u_ShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z - bias));
    return mix(1.0, lit * 0.25, u_ShadowStrength);
}
vec3 Lighting(vec3 normal, float shadow) {
    float diffuse = max(dot(normalize(normal), -u_LightDirection), 0.0);
    return u_Ambient + u_LightColor * diffuse * shadow;
}
)";

// The attribute locations must match those Prepare sets up, and the skinning must match
// ObjectToWorld in the vertex prelude, or a shadow would part from its mesh. Bone matrices replace
// u_Model instead of multiplying it, so they must already lead to world space.
constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec4 a_BoneIndices;
layout(location = 5) in vec4 a_BoneWeights;
uniform mat4 u_Model;
uniform mat4 u_ViewProjection;
uniform mat4 u_Bones[64];
uniform int u_Skinned;
void main() {
    mat4 m = u_Model;
    if (u_Skinned != 0) {
        m = u_Bones[int(a_BoneIndices.x)] * a_BoneWeights.x + u_Bones[int(a_BoneIndices.y)] * a_BoneWeights.y +
            u_Bones[int(a_BoneIndices.z)] * a_BoneWeights.z + u_Bones[int(a_BoneIndices.w)] * a_BoneWeights.w;
    }
    gl_Position = u_ViewProjection * m * vec4(a_Position, 1.0);
}
)";

// There is no colour to write: the depth of each fragment is stored without any help from the
// shader.
constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Replaces `text` with the whole file. Messages name the path under assets/shaders rather than the
// full path on disk, and `text` is left alone when the file fails the check or cannot be opened.
bool ReadFile(const std::string& source, std::string& text, std::string& error) {
    const std::string path = Resources::AssetRoot() + "/shaders/" + source;
    if (std::string fault = Resources::RegularFileError(path, "assets/shaders/" + source); !fault.empty()) {
        error = std::move(fault);
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "assets/shaders/" + source + ": cannot be opened";
        return false;
    }
    std::ostringstream buffer;
    // Inserting from an empty file sets the stream's fail bit, which is not checked, so an empty
    // file counts as read and gives an empty text.
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// A shader file and the parts it shares with others: a line `#include "Part.glsl"` takes in
// that file of assets/shaders (one level deep; names stay inside the folder).
bool ReadShaderFile(const std::string& source, std::string& text, std::string& error) {
    // Output is appended to `text`, so the caller passes an empty string. On failure `text` may
    // hold the lines before the fault and should not be used.
    std::string body;
    if (!ReadFile(source, body, error)) return false;
    std::istringstream lines(body);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string_view directive = "#include \"";
        // True unless the line begins with the directive at its first column. An indented include
        // is therefore copied through as ordinary shader text.
        if (line.rfind(directive, 0) != 0) {
            text += line;
            text += '\n';
            continue;
        }
        // For `#include "Fog.glsl"` the directive takes 10 characters and the closing quote is at
        // 18, so the name is the 8 characters from 10. Without a closing quote the rest of the
        // line is taken, and the next check refuses it.
        const std::size_t end = line.find('"', directive.size());
        const std::string part = line.substr(directive.size(), end == std::string::npos ? std::string::npos : end - directive.size());
        if (end == std::string::npos || part.empty() || part.find('/') != std::string::npos || part.find("..") != std::string::npos) {
            error = "assets/shaders/" + source + ":" + std::to_string(number) + ": a bad include";
            return false;
        }
        std::string included;
        if (!ReadFile(part, included, error)) return false;
        text += included;
        text += "#line " + std::to_string(number + 1) + "\n";
    }
    return true;
}

}  // namespace

// ---- [meshes]

void GlRenderDevice::UploadMesh(const Mesh& mesh) { Prepare(mesh); }

void GlRenderDevice::ReleaseMesh(const MeshHandle released) {
    const uint32_t handle = released.Value();
    // Handle 0 means no mesh, and the slot of handle n is n - 1. Unknown or already released
    // handles are ignored, which keeps a slot from entering the free list twice.
    if (handle == 0 || handle > meshes_.size()) return;
    GpuMesh& m = meshes_[handle - 1];
    if (!m.used) return;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    // Resetting the slot clears `used` and the recorded buffer sizes along with the names. A stale
    // size would make UploadBuffer believe that the next mesh's new buffers already had room.
    m = {};
    freeMeshes_.push_back(handle);
}

const GlRenderDevice::GpuMesh* GlRenderDevice::Prepare(const Mesh& mesh) {
    uint32_t handle = mesh.DeviceHandle(Serial()).Value();
    // A handle counts only if its slot exists and is in use; otherwise the mesh gets a slot, a
    // released one before the table grows. Handles are indices and not pointers, so they stay
    // valid when `meshes_` reallocates.
    if (handle == 0 || handle > meshes_.size() || !meshes_[handle - 1].used) {
        if (!freeMeshes_.empty()) {
            handle = freeMeshes_.back();
            freeMeshes_.pop_back();
        } else {
            meshes_.emplace_back();
            handle = static_cast<uint32_t>(meshes_.size());
        }
        GpuMesh& m = meshes_[handle - 1];
        m.used = true;
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        const auto attribute = [](const GLuint index, const GLint size, const GLenum type, const GLboolean normalised,
                                  const std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, type, normalised, sizeof(GpuVertex), reinterpret_cast<void*>(offset));
        };
        attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, position));
        attribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, normal));
        attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, uv));
        attribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(GpuVertex, color));
        // Not normalised, unlike the colour: bone 5 must reach the shader as 5.0, which it turns
        // back into an index, and not as 5 / 255.
        attribute(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, offsetof(GpuVertex, bones));
        attribute(5, 4, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, weights));
        glBindVertexArray(0);
        // The slot is recorded with revision 0 because its buffers are still empty. The real
        // revision is stored at the end, once the data has been sent.
        mesh.SetDeviceHandle(MeshHandle(handle), 0, Serial());
    }
    GpuMesh& m = meshes_[handle - 1];
    // Nothing to send when the buffers already match the revision, or when the mesh's data cannot
    // be read; the slot is then returned as it stands.
    if (mesh.UploadedRevision() == mesh.Revision() || !mesh.IsReadable()) return &m;

    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uv = mesh.Uv();
    const auto& colors = mesh.Colors();
    const auto& weights = mesh.BoneWeights();
    // The number of positions decides the number of vertices. The other arrays may be shorter or
    // empty, and the gaps are filled with an up normal, zero uv, white and a default bone weight.
    staging_.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        GpuVertex& v = staging_[i];
        v.position[0] = positions[i].x;
        v.position[1] = positions[i].y;
        v.position[2] = positions[i].z;
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::up;
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
        v.uv[0] = i < uv.size() ? uv[i].x : 0.0f;
        v.uv[1] = i < uv.size() ? uv[i].y : 0.0f;
        const Color32 c = i < colors.size() ? colors[i] : Color32(255, 255, 255, 255);
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = c.a;
        const BoneWeight w = i < weights.size() ? weights[i] : BoneWeight{};
        // Keeps indices within the 64 matrices of u_Bones, so -1 becomes 0 and 70 becomes 63. The
        // result also fits the byte it is stored in.
        const auto bone = [](const int32_t index) { return static_cast<uint8_t>(std::clamp(index, 0, 63)); };
        v.bones[0] = bone(w.boneIndex0);
        v.bones[1] = bone(w.boneIndex1);
        v.bones[2] = bone(w.boneIndex2);
        v.bones[3] = bone(w.boneIndex3);
        v.weights[0] = w.weight0;
        v.weights[1] = w.weight1;
        v.weights[2] = w.weight2;
        v.weights[3] = w.weight3;
    }
    stagingIndices_.clear();
    rangesScratch_.clear();
    for (int32_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto triangles = mesh.GetTriangles(s);
        // The sub-meshes share one index buffer, and each leaves a pair of first index and count.
        // Sub-meshes of 6 and 3 indices leave 0, 6, 6, 3, which become the ranges {0, 6} and {6,
        // 3} below.
        rangesScratch_.push_back(static_cast<uint32_t>(stagingIndices_.size()));
        rangesScratch_.push_back(static_cast<uint32_t>(triangles.size()));
        for (const int32_t t : triangles) stagingIndices_.push_back(static_cast<uint32_t>(t));
    }
    // Binding the vertex array also binds this mesh's index buffer, which the second upload below
    // writes to. The vertex buffer has to be bound by hand.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    // A mesh changes now and then: its stores grow by half.
    UploadBuffer(GL_ARRAY_BUFFER, staging_.data(), staging_.size() * sizeof(GpuVertex), m.vboBytes, m.vboBytes * 3 / 2,
                 GL_DYNAMIC_DRAW);
    UploadBuffer(GL_ELEMENT_ARRAY_BUFFER, stagingIndices_.data(), stagingIndices_.size() * sizeof(uint32_t), m.iboBytes,
                 m.iboBytes * 3 / 2, GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    std::array<Mesh::SubMeshRange, 16> ranges{};
    // At most 16 ranges are recorded. Draw checks its sub-mesh number against this list, so a
    // higher number draws nothing.
    const std::size_t count = std::min(ranges.size(), rangesScratch_.size() / 2);
    for (std::size_t i = 0; i < count; ++i) ranges[i] = {rangesScratch_[i * 2], rangesScratch_[i * 2 + 1]};
    mesh.SetUploadedRanges(std::span<const Mesh::SubMeshRange>(ranges.data(), count));
    // Comes last, so that the revision is marked as uploaded only after both the buffers and the
    // ranges are in place.
    mesh.SetDeviceHandle(MeshHandle(handle), mesh.Revision(), Serial());
    return &m;
}

// ---- [programs and state]

bool GlRenderDevice::BuildProgram(const Shader& shader, Program& program) {
    std::string text;
    std::string error;
    if (!ReadShaderFile(shader.SourceFile(), text, error)) {
        Log::Error("Shader '" + shader.Name() + "': " + error);
        return false;
    }
    const std::string vertex = std::string(kVertexPrelude) + "#line 1\n" + text;
    const std::string fragment = std::string(kFragmentPrelude) + "#line 1\n" + text;
    program.id = BuildGlProgram(vertex.c_str(), fragment.c_str(), "shader '" + shader.Name() + "'", error);
    if (program.id == 0) {
        Log::Error(error);
        return false;
    }
    const GLuint id = program.id;
    // A uniform that the shader does not use has location -1, which the glUniform calls ignore.
    // Shaders can therefore leave out what they don't need, without checks at each draw.
    program.model = glGetUniformLocation(id, "u_Model");
    program.viewProjection = glGetUniformLocation(id, "u_ViewProjection");
    program.inverseViewProjection = glGetUniformLocation(id, "u_InverseViewProjection");
    program.bones = glGetUniformLocation(id, "u_Bones");
    program.skinned = glGetUniformLocation(id, "u_Skinned");
    program.lightDirection = glGetUniformLocation(id, "u_LightDirection");
    program.lightColor = glGetUniformLocation(id, "u_LightColor");
    program.ambient = glGetUniformLocation(id, "u_Ambient");
    program.cameraPosition = glGetUniformLocation(id, "u_CameraPosition");
    program.shadowMatrix = glGetUniformLocation(id, "u_ShadowMatrix");
    program.shadowMap = glGetUniformLocation(id, "u_ShadowMap");
    program.shadowStrength = glGetUniformLocation(id, "u_ShadowStrength");
    program.receiveShadows = glGetUniformLocation(id, "u_ReceiveShadows");
    program.time = glGetUniformLocation(id, "u_Time");
    return true;
}

GlRenderDevice::Program* GlRenderDevice::ProgramFor(const Material& material) {
    const Shader* const shader = material.GetShader();
    if (shader == nullptr) return nullptr;
    const auto index = static_cast<std::size_t>(shader->Index());
    // The table is indexed by the shader's own number, so materials that share a shader share its
    // program. Gaps are filled with empty entries that are built when first asked for.
    if (index >= programs_.size()) programs_.resize(index + 1);
    Program& program = programs_[index];
    // A failed build is remembered. The error is logged once, and later draws with that shader get
    // a null pointer instead of reading and compiling the file again each time.
    if (program.id == 0 && !program.failed) program.failed = !BuildProgram(*shader, program);
    return program.failed ? nullptr : &program;
}

// Writes to the program in use, so glUseProgram(p.id) must come first. The values are per view
// rather than per object, which is why Draw calls this only when it switches program.
void GlRenderDevice::BindFrameUniforms(const Program& p) const {
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection_.m);
    const Matrix4x4 inverse = viewProjection_.Inverse();
    glUniformMatrix4fv(p.inverseViewProjection, 1, GL_FALSE, inverse.m);
    // The direction is the way the light travels; the shader negates it to point towards the
    // light. It is normalised so that its length cannot scale the brightness, which is the job of
    // intensity.
    const Vector3 d = lighting_.direction.Normalized();
    glUniform3f(p.lightDirection, d.x, d.y, d.z);
    const Color c = lighting_.color * lighting_.intensity;
    glUniform3f(p.lightColor, c.r, c.g, c.b);
    glUniform3f(p.ambient, lighting_.ambient.r, lighting_.ambient.g, lighting_.ambient.b);
    glUniform3f(p.cameraPosition, view_.cameraPosition.x, view_.cameraPosition.y, view_.cameraPosition.z);
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, shadowViewProjection_.m);
    glUniform1f(p.shadowStrength, lighting_.shadowStrength);
    // Unit 15 is where BeginView binds the shadow map. ApplyProperties hands out units 0 to 13
    // only, so a material's texture never displaces it.
    glUniform1i(p.shadowMap, 15);
    glUniform1f(p.time, Time::TimeSinceStart());
}

void GlRenderDevice::ApplyProperties(Program& program, const Material& material, const PropertySet* const block) {
    int32_t unit = 0;
    const auto apply = [&](const MaterialProperty& p) {
        const auto id = static_cast<std::size_t>(p.id);
        // Locations are cached per program by property id. -2 means not looked up yet, while -1 is
        // GL's answer for a uniform the program lacks, so a missing name is searched for once and
        // then skipped.
        if (id >= program.properties.size()) program.properties.resize(id + 1, -2);
        int32_t& location = program.properties[id];
        if (location == -2) location = glGetUniformLocation(program.id, Shader::PropertyName(p.id).c_str());
        if (location < 0) return;
        switch (p.type) {
            case PropertyType::Float: glUniform1f(location, p.value.x); break;
            case PropertyType::Vector: glUniform4f(location, p.value.x, p.value.y, p.value.z, p.value.w); break;
            case PropertyType::Texture:
                if (unit >= 14) break;
                BindTexture(p.texture.get(), unit);
                glUniform1i(location, unit);
                // A unit is used up only by a texture the shader samples. Properties without a
                // location returned earlier, so they take none of the 14.
                ++unit;
                break;
        }
    };
    // A value in the block replaces the material's own value in the same pass, so each uniform is
    // written once and an overridden texture takes one unit, not two. If the material has A and B
    // and the block has B and C, this loop applies the material's A and the block's B, and the
    // last loop adds C.
    for (const MaterialProperty& p : material.Values().All()) {
        const MaterialProperty* const over = block != nullptr ? block->Find(p.id) : nullptr;
        apply(over != nullptr ? *over : p);
    }
    if (block == nullptr) return;
    for (const MaterialProperty& p : block->All()) {
        if (!material.Values().Has(p.id)) apply(p);
    }
}

// Sets each of these states both ways, on or off, so a draw does not depend on the shader drawn
// before it. A state added here needs its off branch too.
void GlRenderDevice::ApplyRenderState(const Shader& shader) {
    switch (shader.Blend()) {
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds the source, scaled by its alpha, to what is there, so the result can only get
            // brighter and black adds nothing.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            // The result is source times destination: 0.8 over 0.5 gives 0.4, and white leaves the
            // picture unchanged.
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
    }
    if (shader.Cull() == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(shader.Cull() == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    glDepthMask(shader.ZWrite() ? GL_TRUE : GL_FALSE);
    if (shader.ZTest()) {
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so a second pass over the same geometry can draw on top of the
        // first.
        glDepthFunc(GL_LEQUAL);
    } else {
        // GL also stops writing depth while the test is off, whatever the depth mask says.
        glDisable(GL_DEPTH_TEST);
    }
    if (shader.DepthOffset() != 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // One value serves as both the slope factor and the constant part. A negative offset pulls
        // the surface towards the viewer, which lets it win over a coplanar one.
        glPolygonOffset(shader.DepthOffset(), shader.DepthOffset());
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Flattened shadows blend once per pixel however many triangles fold onto it.
    if (shader.StencilOnce()) {
        glEnable(GL_STENCIL_TEST);
        // The first fragment finds 0, passes and raises the pixel to 1; later ones find 1 and
        // fail. A fragment that fails the depth test leaves the count alone, so a hidden one does
        // not use up the pixel. This relies on BeginView clearing the stencil to 0.
        glStencilFunc(GL_EQUAL, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

// ---- [views and draws]

void GlRenderDevice::BeginShadowPass(const Matrix4x4& lightViewProjection) {
    // The map, its framebuffer and the depth program are made on the first shadow pass, so a game
    // without shadows does not pay for them.
    if (shadowFbo_ == 0) {
        glGenTextures(1, &shadowDepth_);
        glBindTexture(GL_TEXTURE_2D, shadowDepth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes a lookup through sampler2DShadow return the outcome of a comparison instead of the
        // depth: 1 where the reference is no farther than the stored depth. With linear filtering
        // the outcomes of neighbouring texels may be blended, which softens each tap further.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
        // The framebuffer has no colour attachment, so colour drawing and reading are switched off
        // to match.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        std::string error;
        shadowProgram_ = BuildGlProgram(kShadowVertex, kShadowFragment, "shadow depth", error);
        // Logged once, as this block does not run again. Draw then skips its work in the shadow
        // pass while the program is 0.
        if (shadowProgram_ == 0) Log::Error(error);
        shadowModel_ = glGetUniformLocation(shadowProgram_, "u_Model");
        shadowViewProjectionLocation_ = glGetUniformLocation(shadowProgram_, "u_ViewProjection");
        shadowBones_ = glGetUniformLocation(shadowProgram_, "u_Bones");
        shadowSkinned_ = glGetUniformLocation(shadowProgram_, "u_Skinned");
    }
    inShadowPass_ = true;
    // Kept beyond the pass: BindFrameUniforms hands the same matrix to the scene's shaders, which
    // need it to find their place in the map.
    shadowViewProjection_ = lightViewProjection;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Must come before the clear, which leaves the depth buffer alone while the mask is off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Back faces into the map keep lit faces from shadowing themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowViewProjectionLocation_, 1, GL_FALSE, lightViewProjection.m);
    // The shadow program is now in use, so Draw must not assume that the last material's program
    // still is.
    bound_ = nullptr;
}

// Returns to the window at the frame's size and to culling back faces. The shadow matrix stays,
// and the map is bound for sampling later, in BeginView.
void GlRenderDevice::EndShadowPass() {
    inShadowPass_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glCullFace(GL_BACK);
    glViewport(0, 0, width_, height_);
}

// Finds the target's framebuffer or makes it on first use. Making one leaves it bound; finding one
// binds nothing, so the caller binds the result in either case.
uint32_t GlRenderDevice::TargetFbo(const RenderTexture& target) {
    const uint32_t handle = target.DeviceHandle(Serial()).Value();
    if (handle != 0 && handle <= targets_.size() && targets_[handle - 1].fbo != 0) return targets_[handle - 1].fbo;
    GpuTarget t;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.Width(), target.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The target has one level and no mipmaps, which the default filter would require before it
    // could be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    // Depth and stencil share one buffer, so a view into a texture has the stencil that
    // StencilOnce shaders count in.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.Width(), target.Height());
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render texture '" + target.Name() + "': the driver cannot draw into it");
    }
    targets_.push_back(t);
    // The size after the push is the slot number counted from 1, which leaves 0 to mean no target.
    target.SetDeviceHandle(RenderTargetHandle(static_cast<uint32_t>(targets_.size())), Serial());
    return t.fbo;
}

void GlRenderDevice::ReleaseRenderTarget(const RenderTargetHandle released) {
    const uint32_t handle = released.Value();
    if (handle == 0 || handle > targets_.size() || targets_[handle - 1].fbo == 0) return;
    GpuTarget& t = targets_[handle - 1];
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    // The slot is emptied but not removed, so the handles of the other targets keep their meaning.
    // A framebuffer of 0 marks it as released.
    t = {};
}

bool GlRenderDevice::ReadTargetPixels(const RenderTexture& target, const RectInt& area, const std::span<uint8_t> rgba) {
    const uint32_t handle = target.DeviceHandle(Serial()).Value();
    // A target that has not been drawn into yet has no GL side, so there is nothing to read and
    // the result is false. The area and span rules are those of ReadPixels, measured against the
    // target's own size.
    if (handle == 0 || handle > targets_.size() || targets_[handle - 1].fbo == 0) return false;
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 || area.x + area.width > target.Width() ||
        area.y + area.height > target.Height() || rgba.size() != static_cast<std::size_t>(area.width) * area.height * 4u) {
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_[handle - 1].fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

void GlRenderDevice::BeginView(const ViewSetup& view) {
    view_ = view;
    // The view matrix is applied first and the projection second, so a world position multiplied
    // by this product lands in clip space.
    viewProjection_ = view.projection * view.view;
    glBindFramebuffer(GL_FRAMEBUFFER, view.target != nullptr ? TargetFbo(*view.target) : 0);
    glViewport(view.viewport.x, view.viewport.y, view.viewport.width, view.viewport.height);
    // glClear ignores the viewport but obeys the scissor. Without the box, a camera covering one
    // half of the screen would wipe the other camera's half as well.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.viewport.x, view.viewport.y, view.viewport.width, view.viewport.height);
    // The stencil is cleared for every view, even one that keeps colour and depth, because
    // flattened shadows need to start from 0 at each pixel.
    GLbitfield clear = GL_STENCIL_BUFFER_BIT;
    if (view.clearColor) {
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    glClear(clear);
    glDisable(GL_SCISSOR_TEST);
    // The engine's space is left-handed: front faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE15);
    // With shadows off, nothing is bound here and Draw sets u_ReceiveShadows to 0, so the shader
    // returns before it samples the map.
    glBindTexture(GL_TEXTURE_2D, lighting_.shadows && shadowDepth_ != 0 ? shadowDepth_ : 0);
    // Forces the next Draw to send the frame uniforms again. Otherwise a program still in use from
    // the last view would keep that view's matrices and camera position.
    bound_ = nullptr;
}

void GlRenderDevice::DrawSkybox(const Material& material) {
    Program* const program = ProgramFor(material);
    if (program == nullptr) return;
    if (fullscreenVao_ == 0) {
        // One triangle past the corners covers the view.
        static const float corners[] = {-1.0f, -1.0f, 1.0f, 3.0f, -1.0f, 1.0f, -1.0f, 3.0f, 1.0f};
        glGenVertexArrays(1, &fullscreenVao_);
        glGenBuffers(1, &fullscreenVbo_);
        glBindVertexArray(fullscreenVao_);
        glBindBuffer(GL_ARRAY_BUFFER, fullscreenVbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Three floats to a corner, all with z = 1, the far end of clip space. Only attribute 0 is
        // set up, so a skybox shader has positions and no normals or uvs from the mesh layout.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    }
    glUseProgram(program->id);
    BindFrameUniforms(*program);
    ApplyProperties(*program, material, nullptr);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The sky neither tests nor writes depth. Drawn before the scene it is covered by whatever
    // follows; drawn afterwards it would cover the scene.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(fullscreenVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Put back because a later clear of the depth buffer would have no effect while the mask is
    // off.
    glDepthMask(GL_TRUE);
    // The skybox used its own program without recording it, so the next Draw has to select its
    // program afresh.
    bound_ = nullptr;
    ++drawCount_;
}

void GlRenderDevice::Draw(const DrawItem& item) {
    if (item.mesh == nullptr || item.material == nullptr) return;
    // Must run before the ranges are read, since an upload here is what sets them. It also binds
    // vertex arrays of its own, which is why this mesh's array is bound only just before the draw
    // call.
    const GpuMesh* const gpu = Prepare(*item.mesh);
    const auto ranges = item.mesh->UploadedRanges();
    if (item.subMesh < 0 || static_cast<std::size_t>(item.subMesh) >= ranges.size()) return;
    const Mesh::SubMeshRange range = ranges[static_cast<std::size_t>(item.subMesh)];
    if (range.count == 0) return;
    const bool skinned = item.bones != nullptr && item.boneCount > 0;
    // u_Bones holds 64 matrices, so bones past that number are not sent. Vertex indices were
    // clamped to the same range in Prepare.
    const int32_t boneCount = std::min(item.boneCount, 64);
    if (inShadowPass_) {
        // BeginShadowPass has already put the depth program in use. The item's material is not
        // consulted in this pass: neither its textures nor its culling or blending has an effect
        // on the map.
        if (shadowProgram_ == 0) return;
        glUniformMatrix4fv(shadowModel_, 1, GL_FALSE, item.model.m);
        glUniform1i(shadowSkinned_, skinned ? 1 : 0);
        if (skinned) glUniformMatrix4fv(shadowBones_, boneCount, GL_FALSE, item.bones[0].m);
    } else {
        Program* const program = ProgramFor(*item.material);
        if (program == nullptr) return;
        // Consecutive items with the same program skip the switch and the per-view uniforms.
        // Render state and properties are still applied for each item, since two materials may
        // share one program.
        if (bound_ != program) {
            glUseProgram(program->id);
            BindFrameUniforms(*program);
            bound_ = program;
        }
        ApplyRenderState(*item.material->GetShader());
        ApplyProperties(*program, *item.material, item.block);
        glUniformMatrix4fv(program->model, 1, GL_FALSE, item.model.m);
        glUniform1i(program->skinned, skinned ? 1 : 0);
        if (skinned) glUniformMatrix4fv(program->bones, boneCount, GL_FALSE, item.bones[0].m);
        // Both the item and the scene's lighting must ask for shadows; either one alone leaves the
        // surface fully lit.
        glUniform1i(program->receiveShadows, item.receiveShadows && lighting_.shadows ? 1 : 0);
    }
    glBindVertexArray(gpu->vao);
    // The range's first index is turned into a byte offset. For the second sub-mesh of {0, 6} and
    // {6, 3} that is 6 * 4 = 24, with a count of 3.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * sizeof(uint32_t)));
    glBindVertexArray(0);
    // Counts the draw calls issued since BeginFrame, shadow pass included. Items that returned
    // early are left out, and so are the commands of the screen batch.
    ++drawCount_;
}

}  // namespace Engine
