// icon_render: renders the app's icon (content/picture/desktop/app_icon.svg) into the icon sizes
// a freedesktop icon theme expects, with the engine's own SVG rasteriser, as
//   OUT/hicolor/<n>x<n>/apps/<name>.png
// Usage: icon_render SVG OUT NAME SIZE...
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/image/image_codec.h"
#include "engine/image/svg_rasterizer.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: icon_render SVG OUT NAME SIZE...\n");
    return 2;
  }
  const std::filesystem::path svg = argv[1], out = argv[2];
  const std::string name = argv[3];
  for (int i = 4; i < argc; ++i) {
    int size = 0;
    const std::string_view arg = argv[i];
    auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
    if (ec != std::errc() || end != arg.data() + arg.size() || size < 8 || size > 1024) {
      std::fprintf(stderr, "icon_render: bad size '%s'\n", argv[i]);
      return 2;
    }
    engine::Bitmap bitmap;
    std::string error;
    if (!engine::RasterizeSvgFile(svg, size, size, bitmap, &error)) {
      std::fprintf(stderr, "icon_render: %s: %s\n", svg.c_str(), error.c_str());
      return 1;
    }
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = out / "hicolor" / dim / "apps";
    std::filesystem::create_directories(folder);
    if (!engine::SavePng(bitmap, folder / (name + ".png"), &error)) {
      std::fprintf(stderr, "icon_render: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
