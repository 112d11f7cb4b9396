/*
 * Holds the program-wide state behind renderer sorting: the layer names, the list of living
 * renderers and one creation counter. Constructing a renderer takes the next number and a registry
 * slot; destroying it gives the slot back.
 */
#include "engine/render/renderer.h"

#include "engine/reflect/type_builder.h"

namespace engine {
namespace {

std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names{"Background", "Default", "Foreground", "UI"};
  return names;
}

std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> all;
  return all;
}

// Shared by renderers and NextCreationOrder callers, so their numbers are comparable and never
// tie.
std::uint64_t gNextCreationOrder = 1;

}  // namespace

// The first exact match wins; an empty list gives 0.
int SortingLayerIndex(const std::string& name) {
  const auto& names = LayerNames();
  int fallback = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
    if (names[i] == "Default") fallback = static_cast<int>(i);
  }
  return fallback;
}

std::uint64_t NextCreationOrder() { return gNextCreationOrder++; }

void SetSortingLayers(std::vector<std::string> namesInOrder) { LayerNames() = std::move(namesInOrder); }

const std::vector<std::string>& SortingLayers() { return LayerNames(); }

Renderer::Renderer() : creationOrder_(gNextCreationOrder++), registryIndex_(Registry().size()) {
  Registry().push_back(this);
}

Renderer::~Renderer() {
  auto& all = Registry();
  // Swap-remove: the registry has no order of its own (creationOrder gives it).
  Renderer* last = all.back();
  all[registryIndex_] = last;
  // The moved renderer must learn its new slot, or its own destructor would later remove the wrong
  // entry.
  last->registryIndex_ = registryIndex_;
  all.pop_back();
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

BRAMBLET_REGISTER(Renderer, "Renderer", Component) {
  t.Field("sortingLayerName", &Renderer::sortingLayerName);
  t.Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace engine
