/*
 * Wraps textures, framebuffers, programs, buffers and vertex arrays in objects that delete their
 * OpenGL names when destroyed. The calls need a current context and mostly leave what they bind
 * bound, so callers cannot count on earlier bindings. A program is compiled at its first `Use`,
 * and `Set` must come after that. `GlQuads` draws indexed quads from refillable vertices, while
 * `GlStrips` draws fixed strips, singly or once per record of another buffer.
 */
#include "platform/desktop/render/gl_objects.h"

#include <QFile>
#include <QOpenGLContext>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "base/log.h"

namespace piecemeal {
namespace {

// A longer message is cut off.
constexpr std::size_t MAX_DIAGNOSTIC_LENGTH = 4096;

// Both triangles share the edge from corner 1 to corner 2 and turn the same way, given corners in
// the order of a triangle strip.
constexpr std::array<GLuint, 6> QUAD_TRIANGLES = {0, 1, 2, 2, 1, 3};

/// OpenGL takes offsets into buffers as pointers.
const void* BufferOffset(std::uintptr_t _bytes) { return reinterpret_cast<const void*>(_bytes); }

/// Makes the bound vertex array read its locations from 1 on from a buffer's records.
void PointAtAttributes(Gl& _gl, const GlBuffer& _buffer, int _attributes, int _firstRecord,
                       GLuint _divisor) {
  // Must come first: each attribute remembers the buffer bound here when its pointer is set.
  _gl.glBindBuffer(GL_ARRAY_BUFFER, _buffer.Id());
  for (int attribute = 0; attribute < _attributes; ++attribute) {
    _gl.glEnableVertexAttribArray(attribute + 1);
    _gl.glVertexAttribDivisor(attribute + 1, _divisor);
    // With 3 attributes, a record takes 48 bytes, and attribute 1 of record 2 starts at 16 * (2 *
    // 3 + 1) = 112.
    _gl.glVertexAttribPointer(
        attribute + 1, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(glm::vec4) * _attributes),
        BufferOffset(sizeof(glm::vec4) * (_firstRecord * _attributes + attribute)));
  }
}

QByteArray ReadShader(const char* _file) {
  // A resource that cannot be opened gives empty text and no message here.
  QFile file(QStringLiteral(":/shaders/") + QLatin1String(_file));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

GLint MinifyingFilter(GlTexture::Filter _filter) {
  switch (_filter) {
    case GlTexture::Filter::NEAREST: return GL_NEAREST;
    case GlTexture::Filter::LINEAR: return GL_LINEAR;
    // Takes the single nearest level but still blends texels within it.
    case GlTexture::Filter::NEAREST_MIPMAP: return GL_LINEAR_MIPMAP_NEAREST;
    case GlTexture::Filter::BLENDED_MIPMAPS: break;
  }
  return GL_LINEAR_MIPMAP_LINEAR;
}

}  // namespace

// Null pixels only reserve storage, with undefined contents. Call `Bind` before sampling: OpenGL's
// default filter expects mipmaps, which do not exist yet.
GlTexture::GlTexture(Gl& _gl, glm::ivec2 _size, const void* _pixels, Format _format)
    : GlObject(_gl), size(_size) {
  gl.glGenTextures(1, &id);
  gl.glBindTexture(GL_TEXTURE_2D, id);
  if (_format == Format::RGBA) {
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    _pixels);
  } else {
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size.x, size.y, 0, GL_DEPTH_COMPONENT,
                    GL_FLOAT, _pixels);
  }
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTexture::~GlTexture() { gl.glDeleteTextures(1, &id); }

void GlTexture::GenerateMipmaps() {
  gl.glBindTexture(GL_TEXTURE_2D, id);
  gl.glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::Repeat() {
  gl.glBindTexture(GL_TEXTURE_2D, id);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void GlTexture::Bind(int _unit, Filter _filter) const {
  gl.glActiveTexture(GL_TEXTURE0 + _unit);
  gl.glBindTexture(GL_TEXTURE_2D, id);
  // Undoes the level that an earlier `BindForDensity` may have left. Such settings belong to the
  // texture, not to the unit, so the last binding decides for all units.
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinifyingFilter(_filter));
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                     _filter == Filter::NEAREST ? GL_NEAREST : GL_LINEAR);
}

// Needs mipmaps, since the chosen level must exist.
void GlTexture::BindForDensity(int _unit, float _texelsPerPixel) const {
  Bind(_unit, Filter::LINEAR);
  const auto longestSide = static_cast<float>(std::max(size.x, size.y));
  // Rounds down, towards the sharper level: 5 texels per pixel give level 2. Below 1 it stays at
  // level 0, and a side of 1024 allows at most level 10, the last one.
  const int level = std::ilogb(std::clamp(_texelsPerPixel, 1.0F, longestSide));
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
}

// Takes its size from the colour texture and leaves the new framebuffer bound.
GlTarget::GlTarget(Gl& _gl, const GlTexture& _color, const GlTexture* _depth)
    : GlObject(_gl), size(_color.Size()) {
  gl.glGenFramebuffers(1, &id);
  gl.glBindFramebuffer(GL_FRAMEBUFFER, id);
  gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color.Id(), 0);
  if (_depth != nullptr)
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth->Id(), 0);
}

GlTarget::~GlTarget() { gl.glDeleteFramebuffers(1, &id); }

void GlTarget::Bind() const {
  gl.glBindFramebuffer(GL_FRAMEBUFFER, id);
  // The viewport belongs to the context rather than to the framebuffer, so it has to be set at
  // every switch.
  gl.glViewport(0, 0, size.x, size.y);
}

GlProgram::GlProgram(Gl& _gl, const char* _vertexShader, const char* _fragmentShader,
                     std::initializer_list<const char*> _defines)
    : GlObject(_gl), vertexShader(_vertexShader), fragmentShader(_fragmentShader) {
  // Each entry becomes a line of its own, so it may hold a name alone or a name and its value.
  for (const char* define : _defines) defines += QByteArray("#define ") + define + '\n';
}

// OpenGL ignores the 0 of a program that was never used.
GlProgram::~GlProgram() { gl.glDeleteProgram(id); }

void GlProgram::Attach(GLenum _stage, const char* _file) {
  const char* version = QOpenGLContext::currentContext()->isOpenGLES()
                            ? "#version 300 es\nprecision highp float;\n"
                            : "#version 330\n";
  // The version has to come before everything else. The line directive restarts the count, so that
  // messages give line numbers of the shader's own file.
  const QByteArray source =
      version + defines + ReadShader("common.glsl") + "#line 1\n" + ReadShader(_file);
  const char* text = source.constData();
  const GLuint shader = gl.glCreateShader(_stage);
  gl.glShaderSource(shader, 1, &text, nullptr);
  gl.glCompileShader(shader);

  GLint compiled = 0;
  gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  // A failure is only logged. The build goes on to the link, which then fails and is logged too.
  if (compiled == 0) {
    std::array<char, MAX_DIAGNOSTIC_LENGTH> diagnostic{};
    gl.glGetShaderInfoLog(shader, diagnostic.size(), nullptr, diagnostic.data());
    Log::Error("Shader {} does not compile: {}", _file, diagnostic.data());
  }
  gl.glAttachShader(id, shader);
  // Only marks the shader for deletion; it lives on for as long as it is attached to the program.
  gl.glDeleteShader(shader);
}

void GlProgram::Build() {
  id = gl.glCreateProgram();
  Attach(GL_VERTEX_SHADER, vertexShader);
  Attach(GL_FRAGMENT_SHADER, fragmentShader);
  gl.glLinkProgram(id);

  GLint linked = 0;
  gl.glGetProgramiv(id, GL_LINK_STATUS, &linked);
  if (linked == 0) {
    std::array<char, MAX_DIAGNOSTIC_LENGTH> diagnostic{};
    gl.glGetProgramInfoLog(id, diagnostic.size(), nullptr, diagnostic.data());
    Log::Error("Shaders {} and {} do not link: {}", vertexShader, fragmentShader,
               diagnostic.data());
  }
}

GlProgram& GlProgram::Use() {
  // A program that failed to link keeps its id, so it is not rebuilt, nor its error logged, at
  // every use.
  if (id == 0) Build();
  gl.glUseProgram(id);
  return *this;
}

// Like the other overloads, writes to whichever program is in use, so `Use` must come first. A
// name that the linked program lacks gets location -1, which OpenGL silently ignores.
GlProgram& GlProgram::Set(const char* _uniform, int _value) {
  gl.glUniform1i(gl.glGetUniformLocation(id, _uniform), _value);
  return *this;
}

GlProgram& GlProgram::Set(const char* _uniform, float _value) {
  gl.glUniform1f(gl.glGetUniformLocation(id, _uniform), _value);
  return *this;
}

GlProgram& GlProgram::Set(const char* _uniform, glm::vec2 _value) {
  gl.glUniform2fv(gl.glGetUniformLocation(id, _uniform), 1, glm::value_ptr(_value));
  return *this;
}

GlProgram& GlProgram::Set(const char* _uniform, glm::vec3 _value) {
  gl.glUniform3fv(gl.glGetUniformLocation(id, _uniform), 1, glm::value_ptr(_value));
  return *this;
}

GlProgram& GlProgram::Set(const char* _uniform, glm::vec4 _value) {
  gl.glUniform4fv(gl.glGetUniformLocation(id, _uniform), 1, glm::value_ptr(_value));
  return *this;
}

GlProgram& GlProgram::Set(const char* _uniform, const glm::mat3& _value) {
  // GLM stores matrices by column as OpenGL does, so nothing is transposed.
  gl.glUniformMatrix3fv(gl.glGetUniformLocation(id, _uniform), 1, GL_FALSE, glm::value_ptr(_value));
  return *this;
}

GlProgram& GlProgram::Set(const char* _uniform, const glm::mat4& _value) {
  gl.glUniformMatrix4fv(gl.glGetUniformLocation(id, _uniform), 1, GL_FALSE, glm::value_ptr(_value));
  return *this;
}

GlBuffer::GlBuffer(Gl& _gl) : GlObject(_gl) { gl.glGenBuffers(1, &id); }

GlBuffer::~GlBuffer() { gl.glDeleteBuffers(1, &id); }

// Replaces the whole contents and leaves the buffer bound. An element array buffer is recorded in
// whichever vertex array is bound at that moment.
void GlBuffer::Fill(std::span<const std::byte> _bytes, GLenum _usage, GLenum _kind) {
  gl.glBindBuffer(_kind, id);
  gl.glBufferData(_kind, static_cast<GLsizeiptr>(_bytes.size()), _bytes.data(), _usage);
}

GlQuads::GlQuads(Gl& _gl, int _attributes)
    : GlObject(_gl), vertices(_gl), indices(_gl), attributes(_attributes) {
  gl.glGenVertexArrays(1, &id);
  gl.glBindVertexArray(id);
  // The buffer is still empty, but the vertex array remembers only its name and the layout, so
  // later fills need no new setup.
  PointAtAttributes(gl, vertices, attributes, 0, 0);
  gl.glBindVertexArray(0);
}

GlQuads::~GlQuads() { gl.glDeleteVertexArrays(1, &id); }

void GlQuads::Fill(std::span<const std::byte> _vertices) {
  vertices.Fill(_vertices, GL_STREAM_DRAW);
  // An incomplete quad at the end is not counted.
  const std::size_t quads = _vertices.size() / (sizeof(glm::vec4) * attributes * CORNERS);
  if (quads <= indexedQuads) return;

  // The indices do not depend on the vertices, so the list only ever grows. Rounding up spares
  // rebuilds: 10 quads make a list for 16, which then serves any fill up to that.
  indexedQuads = std::bit_ceil(quads);
  std::vector<GLuint> list;
  for (GLuint quad = 0; quad < indexedQuads; ++quad) {
    for (const GLuint corner : QUAD_TRIANGLES) list.push_back(quad * CORNERS + corner);
  }
  // The indices must be filled with this vertex array bound, or they would be attached to another
  // one and `Draw` would not find them.
  gl.glBindVertexArray(id);
  indices.Fill(std::as_bytes(std::span(list)), GL_STATIC_DRAW, GL_ELEMENT_ARRAY_BUFFER);
}

void GlQuads::Draw(GlRun _quads) const {
  if (_quads.count == 0) return;
  gl.glBindVertexArray(id);
  // A run counts quads, and each has 6 indices of 4 bytes: a run of 2 from quad 5 draws 12 indices
  // from byte 120.
  gl.glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(QUAD_TRIANGLES.size()) * _quads.count,
                    GL_UNSIGNED_INT, BufferOffset(sizeof(QUAD_TRIANGLES) * _quads.first));
}

GlStrips::GlStrips(Gl& _gl, std::span<const glm::vec4> _vertices)
    : GlObject(_gl), vertices(_gl), vertexCount(static_cast<int>(_vertices.size())) {
  gl.glGenVertexArrays(1, &id);
  gl.glBindVertexArray(id);
  // Leaves the buffer bound for the pointer below, so the order matters.
  vertices.Fill(std::as_bytes(_vertices), GL_STATIC_DRAW);
  gl.glEnableVertexAttribArray(0);
  gl.glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
  gl.glBindVertexArray(0);
}

GlStrips::~GlStrips() { gl.glDeleteVertexArrays(1, &id); }

GlStrips GlStrips::Square(Gl& _gl) {
  const std::array<glm::vec4, 4> corners = {
      {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}}};
  return {_gl, corners};
}

GlStrips GlStrips::Frame(Gl& _gl) {
  std::vector<glm::vec4> band;
  // Each corner comes twice at the same place, told apart only by the third coordinate, so the
  // band has no width until a shader gives it one. Repeating the first corner closes the ring: 10
  // vertices make 8 triangles.
  for (const glm::vec2 corner : {glm::vec2(0, 0), {1, 0}, {1, 1}, {0, 1}, {0, 0}}) {
    band.emplace_back(corner, 0, 1);
    band.emplace_back(corner, 1, 1);
  }
  return {_gl, band};
}

void GlStrips::Draw() const {
  gl.glBindVertexArray(id);
  gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexCount);
}

void GlStrips::DrawInstances(GlRun _vertices, const GlBuffer& _buffer, int _attributes,
                             GlRun _instances) const {
  gl.glBindVertexArray(id);
  // The draw call has no parameter for a first instance, so the attributes are pointed at the
  // first record anew each time. The divisor of 1 moves on by one record per instance, while
  // location 0 keeps reading the strip's own vertices.
  PointAtAttributes(gl, _buffer, _attributes, _instances.first, 1);
  gl.glDrawArraysInstanced(GL_TRIANGLE_STRIP, _vertices.first, _vertices.count, _instances.count);
}

}  // namespace piecemeal
