#pragma once
// DrawList: what renderers and interface elements hand to the drawing backend for one frame.
// Coordinates are surface pixels with the origin at the TOP left, y down (the backend's own
// convention); CameraView and the canvas code convert from world and canvas space. Commands
// are drawn in the order given. The list keeps its storage between frames: no allocation in
// the steady state.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/reflect/enum_names.h"

namespace engine {

class Texture;

struct DrawVertex {
  Vector2 position;  // surface pixels, top-left origin
  Vector2 uv;        // 0..1 across the texture, v = 0 at the texture's top row
  Color color;       // multiplies the texture (straight alpha)
};

struct ClipRect {
  int x = 0, y = 0, width = 0, height = 0;  // surface pixels, top-left origin
};

// Alpha: straight-alpha "over". Additive: adds colour times alpha. Multiply: multiplies the
// destination by the colour, weighted by alpha. None: replaces. Erase: keeps the destination's
// colour and removes alpha in proportion to the source's alpha (render targets; on screen only
// where the backend supports it).
enum class BlendMode { Alpha, Additive, Multiply, None, Erase };

// Names as content files write them.
template <> struct EnumNames<BlendMode> {
  static constexpr std::pair<BlendMode, const char*> values[] = {
      {BlendMode::Alpha, "Alpha"}, {BlendMode::Additive, "Additive"}, {BlendMode::Multiply, "Multiply"},
      {BlendMode::None, "None"},   {BlendMode::Erase, "Erase"},
  };
};

class DrawList {
 public:
  // Triangles with a texture (null: plain colour). Indices refer to the given vertices.
  void Triangles(const Texture* texture, std::span<const DrawVertex> vertices, std::span<const int> indices,
                 BlendMode blend = BlendMode::Alpha);
  // A textured quad: corners in order top-left, top-right, bottom-right, bottom-left; uv is
  // the source rectangle in 0..1 texture space (v down).
  void Quad(const Texture* texture, const Vector2 corners[4], Rect uv, Color color, BlendMode blend = BlendMode::Alpha);
  // Clips every later command to the rectangle intersected with the clip already in force.
  void PushClip(ClipRect rect);
  void PopClip();
  void Clear();

  struct Command {
    const Texture* texture;
    BlendMode blend;
    int firstVertex, vertexCount;
    int firstIndex, indexCount;
    ClipRect clip;
    bool clipped;
  };
  const std::vector<Command>& commands() const { return commands_; }
  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }  // relative to a command's firstVertex

 private:
  std::vector<Command> commands_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<ClipRect> clipStack_;
};

}  // namespace engine
