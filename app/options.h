#pragma once
// The command line of the bramblet program.

#include <filesystem>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bramblet {

struct Options {
  std::filesystem::path dataDir;          // settings, log, screenshots; default: the XDG data folder
  std::filesystem::path contentDir;       // authored content; default: beside the program
  std::filesystem::path generatedDir;     // content made by the build (sounds)
  std::string startScene = "Intro";
  std::string channel;                    // distribution channel the host reports
  std::string server;                     // promotion and ad server address (default: the bundled folder)
  int width = 1280, height = 800;
  bool sizeGiven = false;                 // --size: the window state kept in the data folder is not used
  bool fullscreen = false;
  bool noGate = false;                    // --no-gate: outbound calls and parents' switches act at once
  bool headless = false;
  std::filesystem::path script;
  int frames = -1;                        // headless without a script: frames to run (default 120)
  int fps = 60;                           // headless clock: frames per second of game time
  std::filesystem::path audioOut;         // headless: everything the mixer rendered, as WAV
  std::optional<std::uint64_t> seed;      // the run's random seed; none: from the clock
  std::string now;                        // "YYYY-MM-DD HH:MM:SS": the clock starts there; empty: system time
  bool help = false;
  bool version = false;
};

// Parses argv. On a bad option returns nullopt and sets error to a one-line message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
// Checks the files the options name before anything starts: --script a readable script file
// (not a folder), --audio-out a file that can be written. False with a one-line message naming
// the option.
bool CheckOptionFiles(const Options& options, std::string& error);

// The version the program was built as (the one the kids menu's label shows).
std::string VersionText();

// The user's data folder: $XDG_DATA_HOME/bramblet, else ~/.local/share/bramblet.
std::filesystem::path DefaultDataDir();
// The user's pictures folder: $XDG_PICTURES_DIR, else ~/Pictures.
std::filesystem::path DefaultPicturesDir();

}  // namespace bramblet
