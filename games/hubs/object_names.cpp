#include "games/hubs/object_names.h"

#include "kit/object_lookup.h"

namespace bramblet {
namespace {

using namespace hub_names;

const bool kListed = ListObjectLookups({
    {"scenes/menu", kNext},
    {"scenes/menu", kMusicButton},
    {"scenes/MainScene", kGarageDoor},
    {"scenes/Splash", kProgressBar},
});

}  // namespace
}  // namespace bramblet
