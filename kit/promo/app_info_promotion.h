#pragma once
// MenuAppInfo: the kids menu's own promotion button. It shows one of the maker's apps, picked at
// random from the text file "appInfo.txt" on the promotion server's kids-menu folder, and opens
// that app's store page when tapped. A second button opens the sibling game's page.
//
// appInfo.txt: entries separated by '!', each "<icon file name>|<store id>". Only the text as a
// whole is trimmed of surrounding white space; an entry is used as it stands, so a line break
// between entries belongs to the following icon name (and such a name is refused).
//
// Until a file was read, a tap opens this app's own page ("com.tovaro.Bramblet"). When the file
// or the icon cannot be had, the button shows the fallback picture `chickIcon`. The store id and
// the icon name arrive from outside: only a plain identifier (engine::IsValidStoreId) is used,
// so neither can change the address fetched or the page the host opens.

#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
class Sprite;
class Texture;
}  // namespace engine

namespace bramblet {

class MenuAppInfo : public engine::Component {
 public:
  // One entry of appInfo.txt.
  struct PushAppInfo {
    std::string iconName;  // file name relative to the folder, extension included
    std::string llkId;     // store id of the app
    // Splits "<icon>|<id>" at its first '|'. False (fields untouched) when there is none.
    bool ParseInfo(std::string_view userInfoPackage);
  };

  static constexpr const char* kOwnPackage = "com.tovaro.Bramblet";
  static constexpr std::size_t kMaxTextBytes = std::size_t{64} << 10;
  static constexpr std::size_t kMaxIconBytes = std::size_t{1} << 20;
  // One record per run (engine/core/run_state.h).
  struct State {
    double timeoutSeconds = 15;
  };
  static State& state();

  engine::Handle<engine::Image> pushGameIcon;   // the button's picture
  std::shared_ptr<engine::Sprite> chickIcon;    // shown when the file or icon cannot be loaded
  // Base address of the kids-menu files, ending in '/'. Empty: the promotion server's
  // "pushGame/" folder.
  std::string host;
  bool loadOnStart = true;                       // start PushGame when the scene starts
  PushAppInfo info;
  std::shared_ptr<engine::Texture> tmpPng;
  std::string packName = kOwnPackage;

  std::string Host() const;

  // Starts GetAppInfo.
  void PushGame();
  // GoLLK(packName) through the host.
  void DownLoadGame();
  // GoGlimmo(1) through the host.
  void DownloadGlimmo();
  // Picks one entry of the file's text and starts its icon's download (see the file comment).
  void ParseTXT(const std::string& config);
  engine::Routine GetAppInfo();
  engine::Routine DownLoadPNG(std::string name);

  void Start() override;

  std::mt19937 rng{std::random_device{}()};

 private:
  void ShowFallback();
};

}  // namespace bramblet
