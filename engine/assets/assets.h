#pragma once
// Assets: content loaded by content path ("prefabs/ShapesManager1", "picture/Select1",
// "sounds/sfx/ButtonClick"), without extension, looked up in the content roots in order
// (the authored content/ folder first, then the folder the build generates). Each asset type
// registers a loader with the extensions it reads; an asset is loaded once and shared.
// Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Assets {
 public:
  using RawLoader = std::function<std::shared_ptr<void>(const std::filesystem::path& file,
                                                        const std::string& contentPath, std::string& error)>;

  // The folders searched, in order. Clears the cache.
  static void SetRoots(std::vector<std::filesystem::path> roots);
  static const std::vector<std::filesystem::path>& Roots();

  // The file for a content path with one of the extensions (".json", ".svg" ...), or an empty
  // path. A path that climbs out of the roots ("../x", absolute paths) is refused.
  static std::filesystem::path Resolve(std::string_view contentPath,
                                       const std::vector<std::string>& extensions);
  static bool IsSafeContentPath(std::string_view contentPath);

  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions,
                             std::function<std::shared_ptr<T>(const std::filesystem::path&,
                                                              const std::string&, std::string&)> load) {
    RegisterRaw(std::type_index(typeid(T)), std::move(extensions),
                [load = std::move(load)](const std::filesystem::path& f, const std::string& p, std::string& e) {
                  return std::static_pointer_cast<void>(load(f, p, e));
                });
  }

  // Loads (or returns the cached) asset; null with a logged error when it cannot.
  template <class T> static std::shared_ptr<T> Load(std::string_view contentPath, std::string* error = nullptr) {
    return std::static_pointer_cast<T>(LoadRaw(std::type_index(typeid(T)), contentPath, error));
  }
  template <class T> static bool Exists(std::string_view contentPath) {
    return ExistsRaw(std::type_index(typeid(T)), contentPath);
  }
  // Every content path under a folder for an asset type ("sounds/notes/piano" → its notes).
  template <class T> static std::vector<std::string> List(std::string_view folder) {
    return ListRaw(std::type_index(typeid(T)), folder);
  }

  static void ClearCache();
  // Lets go of a loaded asset (under whatever paths it was loaded): it lives on while others
  // hold it, and a later Load reads it afresh. For large assets their user keeps a copy of its
  // own (the colouring book's working copies), so the cache does not hold a second one.
  static void Release(const void* asset);
  // Lets go of every asset that nothing but the cache holds; returns how many. The engine calls
  // it once a new scene is built and the old one gone, so what only earlier scenes used (their
  // pictures, sounds, prefabs) is freed and what the new scene or objects kept across loads
  // hold stays shared.
  static std::size_t ReleaseUnused();

  static void RegisterRaw(std::type_index type, std::vector<std::string> extensions, RawLoader load);
  static std::shared_ptr<void> LoadRaw(std::type_index type, std::string_view contentPath, std::string* error);
  static bool ExistsRaw(std::type_index type, std::string_view contentPath);
  static std::vector<std::string> ListRaw(std::type_index type, std::string_view folder);
};

}  // namespace engine
