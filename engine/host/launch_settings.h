#pragma once
// What the program was started with that game code needs: the distribution channel, the base
// address of the promotion and ad server (a web address or a file: address of the folder that
// ships with the program; always ending in '/'), and the user's folders. The program fills it
// before the first scene loads; tests set what they need.

#include <filesystem>
#include <string>

namespace engine {

struct LaunchSettings {
  std::string channel;
  std::string promotionServer;          // e.g. "file:///usr/share/bramblet/content/remote/"
  // The run's data folder (settings.json, bramblet.log, saved screenshots): the one place every
  // part asks for it (the log and the store are opened on DataFile, the desktop host and the
  // games read it here). The program sets it before anything opens a file.
  std::filesystem::path dataFolder;
  std::filesystem::path picturesFolder; // where saved pictures go (the user's pictures/Bramblet)
  bool parentalGate = true;             // parents' actions pass the gate (false: --no-gate)

  static LaunchSettings& Current();
  // Joins the server address and a relative file name ("apk/huawei/pushMsg.json").
  static std::string ServerFile(std::string_view relative);
  // A file of the data folder ("settings.json"); empty while no data folder is set.
  static std::filesystem::path DataFile(std::string_view name);
};

}  // namespace engine
