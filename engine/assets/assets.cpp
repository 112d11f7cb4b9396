/*
 * Finds asset files under an ordered list of root folders, runs the loader registered for the
 * requested type and keeps one shared copy per type and content path. Everything hangs on a single
 * process-wide state, so loaders and roots must be set before the first load. A load goes from the
 * cache to the loader table, then to the file search and the loader itself, and only a success is
 * cached. Existence checks and listings use the same roots and extensions but read no file
 * contents. The cache is itself a holder of each asset, which is why a use count of one marks an
 * asset as unused.
 */
#include "engine/assets/assets.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/log/log.h"

namespace engine {
namespace {

struct LoaderEntry {
  std::vector<std::string> extensions;
  Assets::RawLoader load;
};

struct AssetState {
  std::vector<std::filesystem::path> roots;
  std::unordered_map<std::type_index, LoaderEntry> loaders;
  // Keyed by type as well as path, so one path loaded as two types gives two separate assets. An
  // ordered map serves because the standard library has no hash for a pair.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

AssetState& State() {
  // Built on the first call, whichever source file makes it, and never deleted, so cached assets
  // are not destroyed during static destruction at exit.
  static AssetState* s = new AssetState();  // loaders register during static init
  return *s;
}

}  // namespace

void Assets::SetRoots(std::vector<std::filesystem::path> roots) {
  State().roots = std::move(roots);
  // The same content path may lead to another file under the new roots.
  State().cache.clear();
}

const std::vector<std::filesystem::path>& Assets::Roots() { return State().roots; }

bool Assets::IsSafeContentPath(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
  if (p.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The bound is inclusive so that a trailing slash is caught: "a/b/" has size 4, the last part
  // starts at 4 and is empty, so the path is refused. "a/b" ends with start at 4, past its size of
  // 3.
  while (start <= p.size()) {
    std::size_t end = p.find('/', start);
    if (end == std::string_view::npos) end = p.size();
    std::string_view part = p.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::filesystem::path Assets::Resolve(std::string_view contentPath, const std::vector<std::string>& extensions) {
  if (!IsSafeContentPath(contentPath)) return {};
  std::error_code ec;
  // Roots take priority over extensions: a file in the first root with the last extension wins
  // over one in the second root with the first extension.
  for (const auto& root : State().roots) {
    for (const auto& ext : extensions) {
      std::filesystem::path f = root / (std::string(contentPath) + ext);
      if (std::filesystem::is_regular_file(f, ec)) return f;
    }
  }
  return {};
}

void Assets::RegisterRaw(std::type_index type, std::vector<std::string> extensions, RawLoader load) {
  // Registering a type again replaces its loader; assets already cached stay as they are.
  State().loaders[type] = {std::move(extensions), std::move(load)};
}

std::shared_ptr<void> Assets::LoadRaw(std::type_index type, std::string_view contentPath, std::string* error) {
  AssetState& s = State();
  auto key = std::make_pair(type, std::string(contentPath));
  // A hit skips the path check, which is sound because only paths that passed Resolve are ever
  // stored. `error` is left untouched.
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  auto fail = [&](std::string message) -> std::shared_ptr<void> {
    if (error) *error = message;
    else Log::Error(message);
    return nullptr;
  };
  auto lit = s.loaders.find(type);
  if (lit == s.loaders.end()) return fail("no loader for the asset type of '" + key.second + "'");
  std::filesystem::path file = Resolve(contentPath, lit->second.extensions);
  if (file.empty()) return fail("asset not found: '" + key.second + "'");
  std::string why;
  std::shared_ptr<void> asset;
  try {
    asset = lit->second.load(file, key.second, why);
  } catch (const std::exception& e) {
    // Loaders check what they read; one that meets a value no check foresaw fails this asset
    // alone instead of ending the program.
    why = file.string() + ": " + e.what();
    asset = nullptr;
  }
  if (!asset) return fail("asset '" + key.second + "' could not be loaded: " + why);
  // Failures return before this point and are not remembered, so the next request searches and
  // loads again.
  s.cache[key] = asset;
  return asset;
}

bool Assets::ExistsRaw(std::type_index type, std::string_view contentPath) {
  auto lit = State().loaders.find(type);
  if (lit == State().loaders.end()) return false;
  return !Resolve(contentPath, lit->second.extensions).empty();
}

std::vector<std::string> Assets::ListRaw(std::type_index type, std::string_view folder) {
  std::vector<std::string> out;
  auto lit = State().loaders.find(type);
  if (lit == State().loaders.end() || !IsSafeContentPath(folder)) return out;
  std::error_code ec;
  for (const auto& root : State().roots) {
    std::filesystem::path dir = root / std::string(folder);
    if (!std::filesystem::is_directory(dir, ec)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file()) continue;
      // Extensions may have several dots (".anim.json"): match them as suffixes of the name.
      std::string file = entry.path().filename().string();
      // The first matching extension decides the name, so order matters: "Pop.anim.json" gives
      // "Pop" if ".anim.json" comes before ".json", otherwise "Pop.anim".
      for (const auto& ext : lit->second.extensions) {
        // A name no longer than the extension is skipped, since a file called just ".json" would
        // leave an empty asset name.
        if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) continue;
        std::string p = std::string(folder) + "/" + file.substr(0, file.size() - ext.size());
        // Several roots or extensions can supply the same content path; it is listed once.
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        break;
      }
    }
  }
  // Directory iteration has no defined order, so sorting keeps the result the same between runs
  // and platforms.
  std::sort(out.begin(), out.end());
  return out;
}

void Assets::ClearCache() { State().cache.clear(); }

std::size_t Assets::ReleaseUnused() {
  // Dropping one entry can free the last holder of another (a prefab holds its pictures), so
  // repeat until a pass frees nothing.
  std::size_t total = 0;
  for (;;) {
    const std::size_t n = std::erase_if(State().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
    if (n == 0) return total;
    total += n;
  }
}

void Assets::Release(const void* asset) {
  if (!asset) return;
  // Matches by address, not by key. If the cache was the last holder, the asset is destroyed here
  // and the caller's pointer dangles.
  std::erase_if(State().cache, [asset](const auto& entry) { return entry.second.get() == asset; });
}

}  // namespace engine
