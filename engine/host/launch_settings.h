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
  std::filesystem::path dataFolder;     // settings, log
  std::filesystem::path picturesFolder; // where saved pictures go (the user's pictures/Bramblet)

  static LaunchSettings& Current();
  // Joins the server address and a relative file name ("apk/huawei/pushMsg.json").
  static std::string ServerFile(std::string_view relative);
};

}  // namespace engine
