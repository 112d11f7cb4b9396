#include "games/hubs/object_names.h"

#include <string>

#include "kit/object_lookup.h"

namespace bramblet {
namespace {

using namespace hub_names;

const bool kListed = ListObjectLookups({
    // Every page of the strip but the last has its own "Next".
    {"scenes/menu", std::string("Page1/") + kNext},
    {"scenes/menu", std::string("Page2/") + kNext},
    {"scenes/menu", kMusicButton},
    {"scenes/MainScene", kGarageDoor},
    {"scenes/Splash", kProgressBar},
});

}  // namespace
}  // namespace bramblet
