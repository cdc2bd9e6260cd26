#pragma once

#include <QOpenGLExtraFunctions>
#include <initializer_list>
#include <span>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Owners of OpenGL objects. Each must be made, used and destroyed with its context current.

namespace piecemeal {

using Gl = QOpenGLExtraFunctions;

/// What the owners have in common: a context's functions, a name, and no copies.
class GlObject {
 public:
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  [[nodiscard]] GLuint Id() const { return id; }

 protected:
  explicit GlObject(Gl& _gl) : gl(_gl) {}
  ~GlObject() = default;

  Gl& gl;
  GLuint id = 0;
};

class GlTexture : public GlObject {
 public:
  enum class Format : std::uint8_t { RGBA, DEPTH };
  enum class Filter : std::uint8_t { NEAREST, LINEAR, NEAREST_MIPMAP, BLENDED_MIPMAPS };

  /// `_pixels` is four bytes a pixel, starting at texture coordinate (0, 0), or null.
  GlTexture(Gl& _gl, glm::ivec2 _size, const void* _pixels = nullptr,
            Format _format = Format::RGBA);
  ~GlTexture();

  [[nodiscard]] glm::ivec2 Size() const { return size; }
  void GenerateMipmaps();
  void Repeat();
  void Bind(int _unit, Filter _filter) const;
  /// Binds the one mipmap that suits a density, to be filtered linearly. A software rasteriser then
  /// need not choose a mipmap for every pixel, which is a third of what a look-up costs it.
  void BindForDensity(int _unit, float _texelsPerPixel) const;

 private:
  glm::ivec2 size;
};

/// A framebuffer that draws into textures.
class GlTarget : public GlObject {
 public:
  GlTarget(Gl& _gl, const GlTexture& _color, const GlTexture* _depth = nullptr);
  ~GlTarget();

  /// Directs drawing to the whole of it.
  void Bind() const;

 private:
  glm::ivec2 size;
};

/// A pair of shaders from the `shaders` folder, compiled when first used so that unused variants
/// cost nothing.
class GlProgram : public GlObject {
 public:
  /// Each of `_defines` switches on the parts of the shaders that test for it.
  GlProgram(Gl& _gl, const char* _vertexShader, const char* _fragmentShader,
            std::initializer_list<const char*> _defines = {});
  ~GlProgram();

  /// Comes before `Set`.
  GlProgram& Use();
  GlProgram& Set(const char* _uniform, int _value);
  GlProgram& Set(const char* _uniform, float _value);
  GlProgram& Set(const char* _uniform, glm::vec2 _value);
  GlProgram& Set(const char* _uniform, glm::vec3 _value);
  GlProgram& Set(const char* _uniform, glm::vec4 _value);
  GlProgram& Set(const char* _uniform, const glm::mat3& _value);
  GlProgram& Set(const char* _uniform, const glm::mat4& _value);

 private:
  void Build();
  void Attach(GLenum _stage, const char* _file);

  const char* vertexShader;
  const char* fragmentShader;
  QByteArray defines;
};

class GlBuffer : public GlObject {
 public:
  explicit GlBuffer(Gl& _gl);
  ~GlBuffer();

  void Fill(std::span<const std::byte> _bytes, GLenum _usage, GLenum _kind = GL_ARRAY_BUFFER);
};

/// A run of vertices, instances or rectangles.
struct GlRun {
  int first = 0;
  int count = 0;
};

/// Rectangles with four-float attributes of their own, from location 1 on. Shaders tell the corners
/// apart with `quadCorner`. As instances they would be shorter to write, but a software rasteriser
/// starts its whole vertex pipeline afresh for each instance, which costs more than drawing so
/// small a thing.
class GlQuads : public GlObject {
 public:
  static constexpr int CORNERS = 4;

  GlQuads(Gl& _gl, int _attributes);
  ~GlQuads();

  /// Each rectangle's attributes must be given once for each of its corners.
  void Fill(std::span<const std::byte> _vertices);
  void Draw(GlRun _quads) const;

 private:
  GlBuffer vertices;
  GlBuffer indices;
  int attributes;
  std::size_t indexedQuads = 0;
};

/// Triangle strips whose vertices are one four-float attribute each.
class GlStrips : public GlObject {
 public:
  GlStrips(Gl& _gl, std::span<const glm::vec4> _vertices);
  ~GlStrips();

  /// The square from (0, 0) to (1, 1).
  static GlStrips Square(Gl& _gl);
  /// The band between two rectangles: x and y name a corner as in the square, and z is 1 on the
  /// inner one.
  static GlStrips Frame(Gl& _gl);

  void Draw() const;
  /// Each instance is `_attributes` four-float attributes of `_buffer`, from location 1 on.
  void DrawInstances(GlRun _vertices, const GlBuffer& _buffer, int _attributes,
                     GlRun _instances) const;

 private:
  GlBuffer vertices;
  int vertexCount;
};

}  // namespace piecemeal
