/*
 * Builds a table pairing each object name with the scene or prefab that should hold it, and passes
 * it on during static initialisation, with no call from elsewhere.
 */
#include "games/colouring/object_names.h"

#include <string>

#include "kit/object_lookup.h"

namespace Tintwell {
namespace {

using namespace names;

// Writes a child as a path: "Cursor" and "Shadow" give "Cursor/Shadow".
std::string Under(const char* parent, const char* child) { return std::string(parent) + "/" + child; }

std::vector<bramblet::ObjectLookup> Lookups() {
  std::vector<bramblet::ObjectLookup> out = {
      {"scenes/Game", kUndoButton},
      {"scenes/Game", kRedoButton},
      {"scenes/Game", kPreviousButton},
      {"scenes/Album", kPreviousButton},
      {"scenes/AlbumB", kPreviousButton},
      {"scenes/Game", kCursor},
      {"scenes/Game", Under(kCursor, kCursorShadow)},
      {"scenes/Game", kMiddleCamera},
      {"scenes/Game", kMainCamera},
      {"scenes/Game", kWhiteArea},
      {"scenes/Game", kTrashConfirmDialog},
      {"scenes/SelectAlbum", kLoading},
      {"scenes/SelectAlbumB", kLoading},
      {"prefabs/TableShape", Under("TableShape", kThumbnailContent)},
      {"prefabs/ShapesCanvas", kShapesCanvas},
  };
  // Album 1 gives the prefab "prefabs/ShapesManager1" with the object "ShapesManager1"; a further
  // album needs a higher limit here.
  for (int album = 1; album <= 6; ++album) {
    const std::string name = kShapesManager + std::to_string(album);
    out.push_back({"prefabs/" + name, name});
  }
  return out;
}

// The constant exists for its initialiser's call; the names are constexpr, so they are ready
// whatever the initialisation order.
const bool kListed = bramblet::ListObjectLookups(Lookups());

}  // namespace
}  // namespace Tintwell
