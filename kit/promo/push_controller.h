#pragma once
// The promotion of the maker's other apps: a tile that shows one app icon and changes it every
// ten seconds, and a list that slides a strip of icons in from the screen's left edge. The
// apps come from one JSON file per distribution channel on the promotion server,
//
//   <server>apk/<channel folder>/pushMsg.json   {"body": [{"icon": "x", "ID": "id", "name": "n"}, ...]}
//   <server>icons/<icon>.png
//
// downloaded once per run by the PushController service (it outlives scene loads). Tapping an
// icon whose picture has loaded asks the host to open that app's store page (GoLLK(id, name)).
//
// Everything from the server is data: an entry is kept only when its ID is a store identifier
// and its icon a plain file name (engine::IsValidStoreId), so neither can change which address
// is fetched or which page the host opens. Downloads are polled from routines; the frame loop
// never waits for one. Any failure leaves the promotion hidden and logs one line.

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace Push {

// One promoted app.
struct PushInfo {
  std::string icon;  // icon file name without extension
  std::string id;    // store identifier handed to the host
  std::string name;  // display name handed to the host with it
  PushInfo() = default;
  PushInfo(std::string Icon, std::string ID, std::string Name)
      : icon(std::move(Icon)), id(std::move(ID)), name(std::move(Name)) {}
};

// The channel folder of a host channel, by its lower-cased name: "huawei"/"honor" -> "huawei",
// "vivo" -> "vivo", "xiaomi" -> "xiaomi", anything else (also "mi", "redmi", "") -> "oppo".
std::string ChannelFolder(std::string_view channel);

// Reads a pushMsg.json text into `out` (appended, file order). Values are taken as their JSON
// text (a number as its decimal digits). Returns false with one log line when the text is not
// JSON or "body" is missing or not an array; entries with a missing field or an identifier that
// is not a store identifier are skipped, each with a log line.
bool ParsePushMsg(std::string_view text, std::vector<PushInfo>& out);

// The tile's pick: a whole number from 0 to count - 2 (the last entry is never shown on a tile),
// 0 when count is 1, -1 when count is 0.
int PickTileEntry(int count, std::mt19937& rng);

class PushController : public engine::Component {
 public:
  // Largest pushMsg.json and icon accepted, in bytes; larger bodies fail the download.
  static constexpr std::size_t kMaxListBytes = std::size_t{256} << 10;
  static constexpr std::size_t kMaxIconBytes = std::size_t{1} << 20;
  // One record per run (engine/core/run_state.h).
  struct State {
    double timeoutSeconds = 15;  // seconds a promotion download may take before it is given up
    std::string Channel;         // the channel folder in use; empty until Init
    engine::Handle<PushController> instance;  // the service of the run
  };
  static State& state();

  // The promotion server's base address, ending in '/'. Empty: the program's promotion server
  // (LaunchSettings::Current().promotionServer).
  std::string serverUrl;
  std::vector<PushInfo> pushInfoList;  // file order, rotated by the lists
  bool isGetPushInfo = false;          // the file was read and holds at least one entry
  engine::Handle<engine::GameObject> itemParent;  // full-screen container of tiles and lists
  std::string itemPrefab = "prefabs/PushItem";    // content paths of the templates
  std::string listPrefab = "prefabs/PushList";
  engine::Handle<engine::GameObject> itemObj;     // the tile shown, if any
  engine::Handle<engine::GameObject> listObj;     // the list shown, if any

  // The running service, or null.
  static PushController* instance();
  // The service, made from prefabs/PushController (kept across scene loads) when none runs.
  static PushController* Ensure();

  // Replaces the tile by one scaled by `scale` whose centre lies `fromTopRight` canvas units
  // from the container's top-right corner (x left, y down are negative); it appears once the
  // list is read. The tile follows that corner when the screen is resized, and it is moved in
  // as far as needed to show whole.
  void CreateItem(engine::Vector2 fromTopRight, float scale);
  // Replaces the list by one at the container's left edge, `posY` up from its middle, scaled by
  // `scale`; it keeps to that edge when the screen is resized.
  void CreateList(int posY, float scale);
  // While a pop-up is open the promotion is hidden and takes no taps, so the pop-up covers it
  // (the promotion's canvas draws above every scene's); uncovered, it shows again as it was.
  static void SetCovered(bool covered);
  // The active scene places the promotion: what it keeps or creates stays while it is active.
  void NotePlacement();
  void DestoryItemObj();
  void DestoryListObj();
  // Remembers `channel` (a folder name) and starts the download of its list.
  void Init(const std::string& channel);

  // The base address in use (serverUrl or the program's) and the files on it.
  std::string ServerUrl() const;
  std::string IconUrl(std::string_view icon) const;
  // The container's size in canvas units.
  engine::Vector2 ContainerSize() const;
  // A tile entry index per PickTileEntry; -1 when the list is empty.
  int PickEntry();

  // Waits for AdsManager's channel (set by the start-up), maps it with ChannelFolder and calls
  // Init. When the program was started without a channel (LaunchSettings) it goes on at once.
  engine::Routine CheckChannel();
  engine::Routine GetPushInfo(std::string channel);
  engine::Routine LoadItem(engine::Vector2 fromTopRight, float scale);
  engine::Routine LoadList(int posY, float scale);

  void Awake() override;
  void Start() override;
  // A scene that places no promotion shows none: once a scene other than the one the list and
  // tile were placed for is active (its own placement has run in its first frame by then), they
  // are removed.
  void Update() override;
  void OnDestroy() override;

  std::mt19937 rng{std::random_device{}()};

 private:
  bool requested_ = false;
  std::string placedScene_;  // the scene the list and tile were placed for
  engine::Coroutine itemLoad_, listLoad_;
};

// PushItem: one promoted icon (the tile, or an icon in a list).
class PushItem : public engine::Component {
 public:
  int changeTime = 10;                 // seconds between a tile's icons
  engine::Handle<engine::Image> icon;  // where the downloaded picture shows
  std::string id, name;
  bool isCanTouch = false;             // the picture has loaded: a tap opens the page

  // The icon's button: GoLLK(id, name) through the host, only while isCanTouch.
  void onBtnEvent();
  // Downloads the picture of `iconName` and shows it; with `isChange` the tile then cycles.
  void LoadImage(std::string iconName, bool isChange);
  engine::Routine LoadImageRoutine(std::string iconName, bool isChange);
  engine::Routine F5();

 private:
  engine::Coroutine loading_;
};

// PushList: the slide-out strip; its tab opens and closes it.
class PushList : public engine::Component {
 public:
  static constexpr float kSpeed = 2000;  // canvas units per second while sliding
  engine::Handle<engine::Image> putImage;        // the tab
  std::shared_ptr<engine::Sprite> inSprite;      // tab while open
  std::shared_ptr<engine::Sprite> outSprite;     // tab while closed
  engine::Handle<engine::GameObject> itemParent; // holds the list's PushItems
  engine::Vector2 startPos;                      // the closed anchored position
  bool isMoving = false;
  bool isLoaded = false;

  // Remembers the closed position and fills the icons with the next entries.
  void Init();
  // The tab: slides the list in or out when it is loaded and still.
  void OnPutEvent();
  engine::Routine InitItems();
  engine::Routine MoveToPosition();
  // Anchored x of the open position.
  float OpenX() const;

  void Start() override;
};

// PushPlacement: what a scene asks of the promotion when it starts (the list at the left edge,
// and the tile placed, removed or kept). The tile's centre is given from the container's
// top-right corner (CreateItem).
enum class TilePlacement { Keep, None, Create };

class PushPlacement : public engine::Component {
 public:
  bool createList = true;
  int listPosY = 0;
  float listScale = 1;
  TilePlacement tile = TilePlacement::Keep;
  engine::Vector2 tileOffset{-130, -320};
  float tileScale = 1;

  void Start() override;
};

}  // namespace Push
