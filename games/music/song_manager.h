#pragma once
// SongManager: the piano's song book, twenty songs in the order of the song panel. It is built
// on the first use of Instance() and never changes afterwards (immutable content, so one book
// is shared by every run in the process). A built-in song whose notation does not parse is
// logged and stays in the book without notes, so the numbering of the others holds.

#include <span>
#include <string_view>
#include <vector>

#include "games/music/song.h"

namespace music {

// One song of the book as written: a notation text, or for the grid song an element list.
struct SongEntry {
  std::string_view name;
  std::string_view text;     // empty for the grid song
  std::span<const int> grid;  // empty for text songs
  float dt;                   // seconds per beat
  int repeat;
};

class SongManager {
 public:
  static constexpr int kSongCount = 20;

  // The book, built on first access.
  static const SongManager& Instance();
  // Builds the book unless it exists.
  static void Init();
  // The twenty songs as written, in book order.
  static std::span<const SongEntry> Entries();

  void Add(Song song);
  // The song at a zero-based position; null outside 0..Count()-1.
  const Song* operator[](int index) const;
  int Count() const { return static_cast<int>(songs_.size()); }

 private:
  std::vector<Song> songs_;
};

}  // namespace music
