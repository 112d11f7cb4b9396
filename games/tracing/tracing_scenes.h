#pragma once
// The tracing book's scenes. They live in the folder "Tracing/" beside the other games'
// scenes (the colouring book already owns "Game"); every load of the book goes through these.

#include <string_view>

namespace Letterwood {

inline constexpr std::string_view kLogoScene = "Tracing/Logo";
inline constexpr std::string_view kMainScene = "Tracing/Main";
inline constexpr std::string_view kLowercaseAlbumScene = "Tracing/LowercaseAlbum";
inline constexpr std::string_view kUppercaseAlbumScene = "Tracing/UppercaseAlbum";
inline constexpr std::string_view kNumbersAlbumScene = "Tracing/NumbersAlbum";
inline constexpr std::string_view kSentenceAlbumScene = "Tracing/SentenceAlbum";
inline constexpr std::string_view kGameScene = "Tracing/Game";
// Leaving the book goes back to the kids menu.
inline constexpr std::string_view kMenuScene = "menu";

// The album managers' object names (the value of the selection's manager reference).
inline constexpr std::string_view kLowercaseManager = "LShapesManager";
inline constexpr std::string_view kUppercaseManager = "UShapesManager";
inline constexpr std::string_view kNumbersManager = "NShapesManager";
inline constexpr std::string_view kSentenceManager = "SShapesManager";

}  // namespace Letterwood
