#include "kit/object_lookup.h"

namespace bramblet {
namespace {

// Filled while the libraries load (like the component type registry), read by the content check.
std::vector<ObjectLookup>& Table() {
  static std::vector<ObjectLookup> table;
  return table;
}

}  // namespace

bool ListObjectLookups(std::vector<ObjectLookup> lookups) {
  for (auto& l : lookups) Table().push_back(std::move(l));
  return true;
}

const std::vector<ObjectLookup>& ListedObjectLookups() { return Table(); }

}  // namespace bramblet
