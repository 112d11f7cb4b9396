#pragma once
// Color32: a colour as four bytes r, g, b, a (in that order in memory), compared byte for byte
// with no tolerance. The colouring book keeps every painted and replaced colour in this form so
// a stored history reproduces exactly the pixels it painted.

#include <cstdint>
#include <cstring>

#include "engine/math/math.h"
#include "engine/reflect/field_codec.h"

namespace Tintwell {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color32&) const = default;

  // Four floats to bytes: each channel clamped to 0..1, times 255, truncated.
  static Color32 FromColor(engine::Color c) {
    return {engine::Color::ToByte(c.r), engine::Color::ToByte(c.g), engine::Color::ToByte(c.b),
            engine::Color::ToByte(c.a)};
  }
  engine::Color ToColor() const { return engine::Color::FromBytes(r, g, b, a); }

  // The four bytes as one word with the same memory layout as a pixel of an engine::Bitmap,
  // so a pixel can be compared with one load.
  std::uint32_t Packed() const {
    std::uint32_t v;
    const std::uint8_t bytes[4] = {r, g, b, a};
    std::memcpy(&v, bytes, 4);
    return v;
  }
};

}  // namespace Tintwell

// In content a Color32 is written like any colour ("#E8413C", [r, g, b, a] in 0..1) and converted
// the way brush colours are, so an authored list matches the bytes a brush paints.
template <> struct engine::FieldCodec<Tintwell::Color32> {
  static constexpr const char* kName = "Color";
  static bool Read(const nlohmann::json& j, Tintwell::Color32& out, LoadContext&) {
    Color c;
    if (!ReadColor(j, c)) return false;
    out = Tintwell::Color32::FromColor(c);
    return true;
  }
};
