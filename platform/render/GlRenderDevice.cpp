// The OpenGL device: frames, the screen batch, texture uploads and read-back.
//
// Sections: [programs] [textures] [frame] [screen batch]
#include "render/GlRenderDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "render/Texture2D.h"

namespace Engine {

namespace {

// Draws a batch of textured screen triangles over a cleared OpenGL frame, and uploads textures and
// reads pixels back. The constructor builds one program, one vertex layout and a 1x1 white
// texture, which later frames reuse. BeginFrame must come first: it empties the batch and stores
// the size that the viewport, the pixel mapping and the read-back bounds depend on. EndFrame then
// draws what the batch holds by that time. Texture pixels travel to the device only inside
// BindTexture, when the revision it last uploaded is out of date.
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

// The texel is multiplied by the vertex colour, so with the white texture bound the vertex colour
// comes out unchanged.
constexpr const char* kScreenFragment = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() { o_Color = texture(u_Texture, v_Uv) * v_Color; }
)";

// On success the caller owns the returned shader and `error` is untouched; on failure the shader
// is already deleted and 0 comes back.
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

// ---- [programs] ----

uint32_t BuildGlProgram(const char* vertex, const char* fragment, const std::string& name, std::string& error) {
    const uint32_t vs = CompileStage(GL_VERTEX_SHADER, vertex, name, error);
    if (vs == 0) return 0;
    const uint32_t fs = CompileStage(GL_FRAGMENT_SHADER, fragment, name, error);
    if (fs == 0) {
        // The vertex stage exists by now, so this early return has to delete it.
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; it goes when the program goes. Neither link
    // result therefore needs more clean-up of the stages.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        error = name + ": link: " + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

GlRenderDevice::GlRenderDevice() {
    // A failed build does not stop construction: the program stays 0, error_ keeps the message for
    // Ready, and DrawScreenBatch draws nothing.
    screenProgram_ = BuildGlProgram(kScreenVertex, kScreenFragment, "screen batch", error_);
    if (screenProgram_ != 0) {
        screenSizeLocation_ = glGetUniformLocation(screenProgram_, "u_ScreenSize");
        glUseProgram(screenProgram_);
        // The sampler reads unit 0, the unit DrawScreenBatch passes to BindTexture.
        glUniform1i(glGetUniformLocation(screenProgram_, "u_Texture"), 0);
    }
    glGenVertexArrays(1, &screenVao_);
    glGenBuffers(1, &screenVbo_);
    glGenBuffers(1, &screenIbo_);
    glBindVertexArray(screenVao_);
    glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
    // The index buffer binding is stored in the vertex array, so binding screenVao_ brings it
    // back. The GL_ARRAY_BUFFER binding is not, which is why DrawScreenBatch binds that one
    // itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, screenIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(offsetof(ScreenVertex, X)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(offsetof(ScreenVertex, U)));
    glEnableVertexAttribArray(2);
    // Four bytes are normalised to floats, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ScreenVertex),
                          reinterpret_cast<void*>(offsetof(ScreenVertex, Rgba)));
    glBindVertexArray(0);

    const uint32_t white = 0xffffffffu;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlRenderDevice::~GlRenderDevice() {
    glDeleteProgram(screenProgram_);
    glDeleteBuffers(1, &screenVbo_);
    glDeleteBuffers(1, &screenIbo_);
    glDeleteVertexArrays(1, &screenVao_);
    glDeleteTextures(1, &white_);
}

bool GlRenderDevice::Ready(std::string& error) const {
    if (screenProgram_ != 0) return true;
    error = error_;
    return false;
}

// ---- [textures] ----

void GlRenderDevice::BindTexture(const Texture2D* const texture, const int32_t unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (texture == nullptr) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    GLuint handle = texture->DeviceHandle();
    // An unchanged texture stops here. The filter and wrap settings below are applied only along
    // with an upload.
    if (handle != 0 && texture->UploadedRevision() == texture->Revision()) {
        glBindTexture(GL_TEXTURE_2D, handle);
        return;
    }
    const bool fresh = handle == 0;
    if (fresh) glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->Pixels().data());
    } else {
        // Later uploads overwrite the storage made by the first one, which relies on the texture
        // keeping its size.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->Width(), texture->Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        texture->Pixels().data());
    }
    const bool mips = texture->Filter() == FilterMode::Trilinear;
    // The smaller levels are derived from level 0, so they are rebuilt after each upload.
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint mag = texture->Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Magnification has no mip levels to choose from, so only the minifying filter differs:
    // Trilinear pairs GL_LINEAR_MIPMAP_LINEAR with GL_LINEAR.
    const GLint min = mips ? GL_LINEAR_MIPMAP_LINEAR : mag;
    const GLint wrap = texture->Wrap() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Recording the revision lets the next bind take the early return above.
    texture->SetDeviceHandle(handle, texture->Revision());
}

void GlRenderDevice::ReleaseTexture(const uint32_t handle) {
    const GLuint h = handle;
    glDeleteTextures(1, &h);
}

// ---- [frame] ----

void GlRenderDevice::BeginFrame(const int32_t width, const int32_t height, const Color& clearColor) {
    // At least 1, because the vertex stage divides by this size.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    screen_.Clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor box and the write masks, so all three are reset before it;
    // otherwise part of the old frame could remain.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderDevice::EndFrame() {
    DrawScreenBatch();
    glFlush();
}

bool GlRenderDevice::ReadPixels(const RectInt& area, const std::span<uint8_t> rgba) {
    // The area must lie wholly in the frame: at width 800, x = 700 with width 100 passes and width
    // 101 is refused.
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 || area.x + area.width > width_ ||
        area.y + area.height > height_) {
        return false;
    }
    // Exactly four bytes a pixel: 100 by 50 needs 20000.
    if (rgba.size() != static_cast<std::size_t>(area.width) * area.height * 4u) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

// ---- [screen batch] ----

void GlRenderDevice::DrawScreenBatch() {
    const auto commands = screen_.Sorted();
    if (commands.empty() || screenProgram_ == 0) return;
    const auto vertices = screen_.Vertices();
    const auto indices = screen_.Indices();
    glBindVertexArray(screenVao_);
    glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
    const std::size_t vbytes = vertices.size_bytes();
    // The buffer grows to at least double and never shrinks: from 1000 bytes, a need of 1200 gives
    // 2000 and a need of 5000 gives 5000.
    if (vbytes > screenVboBytes_) {
        screenVboBytes_ = std::max(vbytes, screenVboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(screenVboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices.data());
    const std::size_t ibytes = indices.size_bytes();
    if (ibytes > screenIboBytes_) {
        screenIboBytes_ = std::max(ibytes, screenIboBytes_ * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(screenIboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());

    glViewport(0, 0, width_, height_);
    // Without a depth test, the order of the commands alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: 0.5 over 1.0 gives
    // 0.5 + 0.5 = 1.0, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(screenProgram_);
    // Pixels map to clip space through this size: at width 800, x = 0 becomes -1, 400 becomes 0
    // and 800 becomes 1. y = 0 is the bottom edge.
    glUniform2f(screenSizeLocation_, static_cast<float>(width_), static_cast<float>(height_));
    for (const ScreenBatch::Command& c : commands) {
        if (c.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(c.clip.XMin(), c.clip.YMin(), c.clip.XMax() - c.clip.XMin(), c.clip.YMax() - c.clip.YMin());
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        BindTexture(c.texture, 0);
        // firstIndex counts indices but OpenGL wants a byte offset: 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
    }
    // Scissoring goes off and depth writes come back on. Blending stays on, and depth testing and
    // culling stay off, after the return.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace Engine
