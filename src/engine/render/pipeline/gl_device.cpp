/*
 * Turns a batcher's vertices and calls into OpenGL ES draws. The constructor leaves one vertex
 * array and two buffers bound, and later uploads and draws rely on that. Draw uploads the
 * vertices, then the indices, and sets each call's state through Apply, which compiles a program
 * when it is first needed. Clearing and blending both take colours as already multiplied by their
 * alpha.
 */
#include "engine/render/pipeline/gl_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>

#include "base/error.h"
#include "engine/render/texture.h"

namespace tilehaven::engine {
namespace {

// Positions arrive in clip space, so nothing is transformed here. The locations must match the
// SetAttribute calls in the constructor.
constexpr const char* VERTEX_SHADER = R"(
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec4 inUvs;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec4 inExtra;
out vec2 uv;
out vec2 maskUv;
out vec4 color;
out vec4 extra;

void main() {
  gl_Position = inPosition;
  uv = inUvs.xy;
  maskUv = inUvs.zw;
  color = inColor;
  extra = inExtra;
})";

// In a glyph, extra.x is the value at the edge and extra.y the least width of the fade. At an edge
// of 0.3 and a fade of 0.8, a value of 0 would still give 0.125, so the step cuts it to nothing.
constexpr const char* FRAGMENT_SHADER = R"(
precision highp float;
uniform sampler2D picture;
uniform sampler2D mask;
in vec2 uv;
in vec2 maskUv;
in vec4 color;
in vec4 extra;
out vec4 result;

// Leans toward the finer level, which keeps faces sharp at a slant.
const float BIAS = -0.7;

void main() {
#if defined(GLYPH)
  float value = texture(picture, uv).r;
  // From the scale, not the values' slope: that is flat across a thin stroke, and small text would be ragged.
  vec2 texel = uv * vec2(textureSize(picture, 0));
  float texelsPerPixel = length(vec4(dFdx(texel), dFdy(texel))) * sqrt(0.5);
  float fade = max(texelsPerPixel / DISTANCE_RANGE, max(extra.y, 0.001));
  result = color * clamp((value - extra.x) / fade + 0.5, 0.0, 1.0) * step(0.002, value);
#elif defined(LIT)
  result = vec4(texture(picture, uv, BIAS).rgb * color.rgb + extra.rgb, color.a);
#else
  result = texture(picture, uv, BIAS) * color;
#endif
#ifdef MASKED
  result *= texture(mask, maskUv, BIAS).a;
#endif
})";

// The shader is only marked for deletion while it is attached, and goes with its program. A failed
// compile shows up as a failed link in MakeProgram.
void AttachShader(GLuint program, GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);
}

GLuint MakeProgram(Shading shading, bool masked) {
  std::string start = "#version 300 es\n";
  if (shading == Shading::Glyph) {
    // GLSL ES does not turn integers into floats by itself, hence the .0.
    start += "#define GLYPH\n#define DISTANCE_RANGE " + std::to_string(AlphaTexture::DISTANCE_RANGE) + ".0\n";
  }
  if (shading == Shading::Lit) start += "#define LIT\n";
  if (masked) start += "#define MASKED\n";

  const GLuint program = glCreateProgram();
  AttachShader(program, GL_VERTEX_SHADER, start + VERTEX_SHADER);
  AttachShader(program, GL_FRAGMENT_SHADER, start + FRAGMENT_SHADER);
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    char reason[256] = {};
    glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
    glDeleteProgram(program);
    throw Error(std::string("the graphics driver refused a shader: ") + reason);
  }
  // glUniform1i works on the program in use. Without a mask the location is -1, which GL ignores;
  // picture keeps its default, unit 0.
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "mask"), 1);
  return program;
}

void SetAttribute(GLuint location, GLenum type, size_t offset) {
  glEnableVertexAttribArray(location);
  // Bytes are normalised, so 255 reads as 1.0. The offset counts from the start of the buffer
  // bound to GL_ARRAY_BUFFER at this moment.
  glVertexAttribPointer(location, 4, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

void Switch(GLenum feature, bool on) { (on ? glEnable : glDisable)(feature); }

}  // namespace

GlDevice::GlDevice() {
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  SetAttribute(0, GL_FLOAT, offsetof(Vertex, position));
  // Four floats are read from uv on, so maskUv must directly follow it in Vertex.
  SetAttribute(1, GL_FLOAT, offsetof(Vertex, uv));
  SetAttribute(2, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
  SetAttribute(3, GL_UNSIGNED_BYTE, offsetof(Vertex, extra));
  // Suits premultiplied colours: alpha 1 replaces what is behind, and alpha 0 adds to it.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_DITHER);
  // A driver that cannot run our shaders should fail the start, not every frame.
  Apply({});
}

GlDevice::~GlDevice() {
  for (const auto& pair : programs) std::ranges::for_each(pair, glDeleteProgram);
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &vertexArray);
}

void GlDevice::SetTarget(uint32_t framebuffer, Vec2 size) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
}

void GlDevice::ClearColor(const Color& color) {
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::ClearDepth() {
  // glClear obeys the depth mask, which the last call may have left off.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void GlDevice::Draw(const Batcher& batcher, bool testDepth) {
  Upload(batcher);
  DrawCalls(batcher.Indices(), batcher.Calls(), testDepth);
}

void GlDevice::Upload(const Batcher& batcher) {
  if (batcher.Calls().empty()) return;
  glBufferData(GL_ARRAY_BUFFER, batcher.Vertices().size_bytes(), batcher.Vertices().data(), GL_STREAM_DRAW);
}

void GlDevice::DrawCalls(std::span<const uint32_t> indices, std::span<const Batcher::Call> calls, bool testDepth) {
  if (calls.empty()) return;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STREAM_DRAW);
  Switch(GL_DEPTH_TEST, testDepth);
  for (const Batcher::Call& call : calls) {
    Apply(call.state);
    // The last argument is an offset in bytes into the bound index buffer: index 6 starts at 24.
    glDrawElements(GL_TRIANGLES, call.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(call.firstIndex * sizeof(uint32_t)));
  }
}

void GlDevice::Apply(const DrawState& state) {
  // A reference, so that a new program stays in the table. If MakeProgram throws, the slot remains
  // 0 and the next use tries again.
  uint32_t& program = programs[static_cast<size_t>(state.shading)][state.mask != 0];
  if (!program) program = MakeProgram(state.shading, state.mask != 0);
  glUseProgram(program);
  Switch(GL_BLEND, state.blend);
  glDepthMask(state.WritesDepth());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, state.mask);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, state.texture);
}

void GlDevice::SetScissor(const std::optional<PixelArea>& area) {
  Switch(GL_SCISSOR_TEST, area.has_value());
  if (area) glScissor(area->left, area->bottom, area->right - area->left, area->top - area->bottom);
}

void GlDevice::Show(uint32_t framebuffer, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The scissor applies to a blit too, so while one is set only that area is copied.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Bitmap GlDevice::ReadPixels(int width, int height) {
  Bitmap bitmap(width, height);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
  // GL gives the bottom row first. With 5 rows, 0 and 1 change places with 4 and 3, and row 2
  // stays.
  for (int y = 0; y < height / 2; ++y) std::ranges::swap_ranges(bitmap.Row(y), bitmap.Row(height - 1 - y));
  for (Pixel& pixel : bitmap.Pixels()) pixel.a = 255;
  return bitmap;
}

void GlDevice::Finish() { glFinish(); }

}  // namespace tilehaven::engine
