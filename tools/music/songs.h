#pragma once
// The background music tracks of the app, arranged from public-domain children's songs.

#include <vector>

#include "tools/music/arrangement.h"

namespace sound {

// Every track, in a fixed order: kids, carwash, colouring.
const std::vector<MusicTrack>& MusicTracks();

}  // namespace sound
