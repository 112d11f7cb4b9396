#pragma once
// Finds and opens the fonts the interface draws with. Families are looked up first among the
// font files of a configured folder (the program's own fonts), then through fontconfig.
// Latin text uses the primary family; code points it has no glyph for are drawn with the CJK
// family. A family that cannot be found is reported once in the log and replaced by whatever
// fontconfig offers for the fallback family, so text is always drawn.
//
// Process-wide and explicit: Init before use, Shutdown to close everything (both may be called
// any number of times, in pairs or not). Use from one thread, the one that runs the interface.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/font.h"

namespace engine {

enum class FontRole { Primary, Cjk };

struct FontLibraryConfig {
  std::filesystem::path folder;  // searched first (with its subfolders); empty = none
  std::string primaryFamily = "Andika";
  std::string cjkFamily = "WenQuanYi Micro Hei";
  std::string fallbackFamily = "sans-serif";  // a fontconfig family or alias
};

class FontLibrary {
 public:
  // Starts SDL_ttf, loads a fontconfig configuration of the library's own (the process-wide
  // one other libraries use is left alone), scans the folder and resolves the two role families.
  // Calling Init again first shuts the earlier state down. Returns false (and logs why) when
  // SDL_ttf cannot start or not even the fallback family gives a font.
  static bool Init(const std::filesystem::path& folder = {});
  static bool Init(const FontLibraryConfig& config);
  // Closes every font and stops SDL_ttf. Every Font pointer handed out becomes invalid.
  static void Shutdown();
  static bool IsInitialised();
  // Changes at every Init and Shutdown: a layout made under another generation holds fonts
  // that may be gone.
  static std::uint64_t Generation();
  static const FontLibraryConfig& Config();

  // The face of a family in the folder, else from fontconfig, or nothing when neither has the
  // family (generic names such as "sans-serif" always give fontconfig's choice). With bold,
  // prefers a bold face and marks a regular one for emboldening. Does not log.
  static std::optional<FontFace> FindFamily(std::string_view family, bool bold = false);
  // FindFamily, but never empty once initialised: a missing family logs one error (per family
  // and Init) and gives the fallback family's face.
  static std::optional<FontFace> ResolveFamily(std::string_view family, bool bold = false);
  // The resolved face of a role.
  static std::optional<FontFace> RoleFace(FontRole role, bool bold = false);

  // The face opened at pixelSize pixels to the em, opened once per (file, face, size, bold) and
  // kept until Shutdown. Null when not initialised, for a size outside 1..Font::kMaxPixelSize
  // or a file that is not a font (logged once).
  static Font* Get(const FontFace& face, int pixelSize);
  static Font* Get(FontRole role, int pixelSize, bool bold = false);
  // Fonts open at the moment.
  static std::size_t OpenFontCount();
};

}  // namespace engine
