// Picture decoding: the first byte of the input picks PNG (and any other raster format the
// decoder takes) or SVG at a small size; the rest is the file. A picture that decodes has the
// size it says and exactly its pixels; nothing else may crash or leak.
#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "engine/image/svg_rasterizer.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::span<const std::uint8_t> file(data + 1, size - 1);
  engine::Bitmap out;
  std::string error;
  if (data[0] % 2 == 0) {
    if (engine::DecodeImage(file, out, &error) &&
        (out.width <= 0 || out.height <= 0 ||
         out.rgba.size() != static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4))
      fuzz::Fail("a decoded picture whose pixels do not match its size");
  } else {
    double w = 0, h = 0;
    engine::SvgIntrinsicSize(file, w, h);
    if (engine::RasterizeSvg(file, 64, 48, out, &error) &&
        (out.width != 64 || out.height != 48 || out.rgba.size() != std::size_t{64} * 48 * 4))
      fuzz::Fail("a rasterised SVG of another size than asked");
  }
  fuzz::EndInput();
  return 0;
}
