/*
 * Turns a family name or a role into a font file and then into an opened font, keeping what it
 * finds so that repeated requests are map lookups. A name is tried against the patterns scanned
 * from the folder, then against the private fontconfig configuration, and is finally replaced by
 * the fallback family. Roles take the same path and their outcome is cached. All of it works on
 * one shared State without locking: Init fills it, Shutdown empties it, and a lookup made while it
 * is stopped returns nothing.
 */
#include "engine/text/font_library.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <system_error>
#include <tuple>
#include <utility>

#include "engine/log/log.h"

namespace engine {
namespace {

// Fonts in the folder are indexed once at Init; a folder is not expected to hold more.
constexpr std::size_t kMaxFolderFiles = 512;
// Past this many open (face, size) pairs the interface is probably animating a font size,
// which opens a font per frame; said once in the log.
constexpr std::size_t kManyOpenFonts = 64;

using FontKey = std::tuple<std::string, long, bool, int>;

// Shutdown resets everything here except generation and config, so the generation keeps counting
// across restarts and Config still returns the last settings.
struct State {
  bool initialised = false;
  std::uint64_t generation = 0;
  FontLibraryConfig config;
  // A configuration of our own rather than fontconfig's process-wide one: other libraries
  // (librsvg's text) keep using theirs, and ours is freed completely at Shutdown.
  FcConfig* fontconfig = nullptr;
  // Owned patterns of the faces in the folder; a collection adds several from one file.
  FcFontSet* folderFonts = nullptr;
  // An empty optional is a cached answer too: the search for that role failed and is not repeated.
  std::map<std::pair<FontRole, bool>, std::optional<FontFace>> roleFaces;
  // The unique_ptr keeps each Font at a fixed address while the map grows, which the raw pointers
  // returned by Get rely on.
  std::map<FontKey, std::unique_ptr<Font>> fonts;
  // Holds "file#index" without the size, so a file that fails to open is tried once and not again
  // at every size.
  std::set<std::string> failedFiles;
  std::set<std::string> reportedFamilies;
  bool warnedManyFonts = false;
};

State& S() {
  static State state;
  return state;
}

// The view need not end in a zero byte, but fontconfig compares C strings, hence the copy.
bool SameName(std::string_view a, const FcChar8* b) {
  const std::string copy(a);
  return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(copy.c_str()), b) == 0;
}

// Generic names are aliases: the font fontconfig picks for one declares a different family, so
// FindInSystem cannot demand a name match. Only the input is lowered, so the table entries must be
// lower case.
bool IsGenericFamily(std::string_view family) {
  static constexpr std::array<std::string_view, 8> kGeneric = {
      "sans-serif", "sans", "serif", "monospace", "mono", "cursive", "fantasy", "system-ui"};
  for (std::string_view g : kGeneric) {
    if (family.size() == g.size() &&
        std::equal(family.begin(), family.end(), g.begin(), [](char x, char y) {
          return std::tolower(static_cast<unsigned char>(x)) == y;
        }))
      return true;
  }
  return false;
}

// A font may declare several names, for instance one per language, and any of them counts.
bool HasFamily(FcPattern* pattern, std::string_view family) {
  FcChar8* name = nullptr;
  for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
    if (SameName(family, name)) return true;
  }
  return false;
}

// Without a plain integer weight in the pattern the preset value stays, and the face counts as
// regular.
int Weight(FcPattern* pattern) {
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
  return weight;
}

// Copies the strings out, because they belong to the pattern and callers may destroy it
// afterwards. The file stays empty when the pattern names none.
FontFace FaceOf(FcPattern* pattern, bool bold) {
  FontFace face;
  FcChar8* file = nullptr;
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch)
    face.file = reinterpret_cast<const char*>(file);
  int index = 0;
  FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
  face.index = index & 0xFFFF;  // the upper bits name an instance of a variable font
  FcChar8* family = nullptr;
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch)
    face.family = reinterpret_cast<const char*>(family);
  // fontconfig's own rules mark a regular face matched for bold as "embolden" and report the
  // weight asked for, so both signs count.
  FcBool embolden = FcFalse;
  FcPatternGetBool(pattern, FC_EMBOLDEN, 0, &embolden);
  // Asked for bold, a regular face (80) is below demibold (180) and gets emboldened, while a real
  // bold (200) is left alone unless fontconfig marked it.
  face.synthesiseBold = bold && (embolden || Weight(pattern) < FC_WEIGHT_DEMIBOLD);
  return face;
}

// Expects the earlier set to have been freed, as Init ensures by calling Shutdown first. Problems
// with the folder are logged or end the scan, but do not fail Init.
void ScanFolder(const std::filesystem::path& folder) {
  State& s = S();
  s.folderFonts = FcFontSetCreate();
  if (folder.empty()) return;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    Log::Warning("font folder ", folder.string(), " does not exist");
    return;
  }
  std::size_t files = 0;
  auto it = std::filesystem::recursive_directory_iterator(
      folder, std::filesystem::directory_options::skip_permission_denied, ec);
  // An error while advancing ends the walk and keeps the faces read so far. A failed
  // is_regular_file only skips its entry, since the next increment resets ec.
  for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext != ".ttf" && ext != ".otf" && ext != ".ttc" && ext != ".otc") continue;
    // Counts files rather than faces: 512 are read and the 513th ends the walk.
    if (++files > kMaxFolderFiles) {
      Log::Warning("font folder ", folder.string(), " has more than ", kMaxFolderFiles,
                   " font files; the rest are ignored");
      break;
    }
    const std::string path = it->path().string();
    int faces = 0;
    // Files FreeType cannot read add no face, so a broken file is skipped here already.
    FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(path.c_str()), static_cast<unsigned>(-1),
                       nullptr, &faces, s.folderFonts);
    if (faces == 0) Log::Warning("font file ", path, " is not a readable font");
  }
}

std::optional<FontFace> FindInFolder(std::string_view family, bool bold) {
  FcFontSet* set = S().folderFonts;
  if (!set) return std::nullopt;
  const int target = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
  FcPattern* best = nullptr;
  int bestScore = 0;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* pattern = set->fonts[i];
    if (!HasFamily(pattern, family)) continue;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    // Lower is better, and the slant penalty outweighs any weight difference. Asked for regular
    // (80), an upright bold (200) scores 120 and beats a regular italic at 1000. On a tie the face
    // scanned first stays.
    const int score = std::abs(Weight(pattern) - target) + (slant != FC_SLANT_ROMAN ? 1000 : 0);
    if (!best || score < bestScore) {
      best = pattern;
      bestScore = score;
    }
  }
  if (!best) return std::nullopt;
  return FaceOf(best, bold);
}

std::optional<FontFace> FindInSystem(std::string_view family, bool bold) {
  const std::string name(family);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions must precede FcFontMatch: the first applies the configuration's aliases and
  // rules, the second fills in properties the request left open.
  FcConfigSubstitute(S().fontconfig, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(S().fontconfig, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FontFace> face;
  // fontconfig always offers its closest font; only a real member of the family counts.
  if (IsGenericFamily(family) || HasFamily(match, family)) {
    face = FaceOf(match, bold);
    if (face->file.empty()) face.reset();
  }
  FcPatternDestroy(match);
  return face;
}

}  // namespace

bool FontLibrary::Init(const std::filesystem::path& folder) {
  FontLibraryConfig config;
  config.folder = folder;
  return Init(config);
}

// Every failing path leaves the library stopped. As Shutdown does not touch config, passing
// Config() back in restarts with the same settings.
bool FontLibrary::Init(const FontLibraryConfig& config) {
  Shutdown();
  State& s = S();
  if (TTF_Init() != 0) {
    Log::Error("SDL_ttf could not start: ", TTF_GetError());
    return false;
  }
  s.fontconfig = FcInitLoadConfigAndFonts();
  if (!s.fontconfig) {
    Log::Error("fontconfig could not load its configuration");
    // Undone by hand because initialised is still false here and Shutdown would return at once.
    TTF_Quit();
    return false;
  }
  s.config = config;
  // Must be set before the roles are resolved, since RoleFace returns nothing until then.
  s.initialised = true;
  ++s.generation;
  ScanFolder(config.folder);
  // Resolving the roles now puts a missing family into the log at start-up, not mid-game.
  const bool primary = RoleFace(FontRole::Primary).has_value();
  // The result is ignored: without a CJK face the library still starts.
  RoleFace(FontRole::Cjk);
  if (!primary) {
    Log::Error("no font found for text: not even the fallback family \"", config.fallbackFamily, "\"");
    Shutdown();
    return false;
  }
  return true;
}

void FontLibrary::Shutdown() {
  State& s = S();
  if (!s.initialised) return;
  // Fonts must close before TTF_Quit, because their destructor calls TTF_CloseFont.
  s.fonts.clear();
  s.roleFaces.clear();
  s.failedFiles.clear();
  s.reportedFamilies.clear();
  s.warnedManyFonts = false;
  if (s.folderFonts) FcFontSetDestroy(s.folderFonts);
  s.folderFonts = nullptr;
  FcConfigDestroy(s.fontconfig);
  s.fontconfig = nullptr;
  TTF_Quit();
  s.initialised = false;
  ++s.generation;
}

bool FontLibrary::IsInitialised() { return S().initialised; }

std::uint64_t FontLibrary::Generation() { return S().generation; }

const FontLibraryConfig& FontLibrary::Config() { return S().config; }

// A folder face wins even when only fontconfig has a true bold; the folder's regular face is then
// emboldened.
std::optional<FontFace> FontLibrary::FindFamily(std::string_view family, bool bold) {
  if (!S().initialised || family.empty()) return std::nullopt;
  if (auto face = FindInFolder(family, bold)) return face;
  return FindInSystem(family, bold);
}

std::optional<FontFace> FontLibrary::ResolveFamily(std::string_view family, bool bold) {
  State& s = S();
  if (!s.initialised) return std::nullopt;
  if (auto face = FindFamily(family, bold)) return face;
  std::optional<FontFace> fallback = FindFamily(s.config.fallbackFamily, bold);
  // insert reports true only for a name not yet in the set, so one call both checks and records
  // it.
  if (s.reportedFamilies.insert(std::string(family)).second) {
    if (fallback) {
      Log::Error("font family \"", family, "\" not found; using ", fallback->family, " (",
                 fallback->file.string(), ")");
    } else {
      Log::Error("font family \"", family, "\" not found, and no fallback font either");
    }
  }
  return fallback;
}

std::optional<FontFace> FontLibrary::RoleFace(FontRole role, bool bold) {
  State& s = S();
  if (!s.initialised) return std::nullopt;
  const auto key = std::make_pair(role, bold);
  auto found = s.roleFaces.find(key);
  if (found != s.roleFaces.end()) return found->second;
  const std::string& family = role == FontRole::Primary ? s.config.primaryFamily : s.config.cjkFamily;
  std::optional<FontFace> face = ResolveFamily(family, bold);
  s.roleFaces.emplace(key, face);
  return face;
}

Font* FontLibrary::Get(const FontFace& face, int pixelSize) {
  State& s = S();
  // Checking the size here keeps a bad size from putting a good file on the failed list.
  if (!s.initialised || pixelSize < 1 || pixelSize > Font::kMaxPixelSize) return nullptr;
  const std::string file = face.file.string();
  FontKey key{file, face.index, face.synthesiseBold, pixelSize};
  auto found = s.fonts.find(key);
  if (found != s.fonts.end()) return found->second.get();
  const std::string fileKey = file + "#" + std::to_string(face.index);
  if (s.failedFiles.count(fileKey)) return nullptr;
  std::string error;
  std::unique_ptr<Font> font = Font::Open(face, pixelSize, &error);
  if (!font) {
    s.failedFiles.insert(fileKey);
    Log::Error(error);
    return nullptr;
  }
  // Taken before the move, which leaves the unique_ptr empty.
  Font* raw = font.get();
  s.fonts.emplace(std::move(key), std::move(font));
  if (s.fonts.size() > kManyOpenFonts && !s.warnedManyFonts) {
    s.warnedManyFonts = true;
    Log::Warning("more than ", kManyOpenFonts, " font sizes open; text drawn at many sizes "
                 "should be drawn once and scaled");
  }
  return raw;
}

Font* FontLibrary::Get(FontRole role, int pixelSize, bool bold) {
  std::optional<FontFace> face = RoleFace(role, bold);
  return face ? Get(*face, pixelSize) : nullptr;
}

std::size_t FontLibrary::OpenFontCount() { return S().fonts.size(); }

}  // namespace engine
