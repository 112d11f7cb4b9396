/*
 * Fetches the list of promoted apps and shows it as a corner tile and a sliding list. A
 * PushPlacement in a scene gets the lasting PushController through Ensure and asks it for those
 * pieces. The controller loads the list by CheckChannel, Init and GetPushInfo, then sets
 * isGetPushInfo; LoadItem, LoadList and the item routines wait on that flag, so they can be
 * started before the list has arrived. If the list cannot be had, the flag stays false and they go
 * on waiting, with nothing shown.
 */
#include "kit/promo/push_controller.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/host/host_bridge.h"
#include "engine/host/launch_settings.h"
#include "engine/host/store_address.h"
#include "engine/log/log.h"
#include "engine/net/json_reader.h"
#include "engine/net/web_request.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "kit/promo/ads_manager.h"

namespace engine {
template <> struct EnumNames<Push::TilePlacement> {
  static constexpr std::pair<Push::TilePlacement, const char*> values[] = {
      {Push::TilePlacement::Keep, "Keep"},
      {Push::TilePlacement::None, "None"},
      {Push::TilePlacement::Create, "Create"},
  };
};
}  // namespace engine

namespace Push {

using engine::Log;

namespace {

// Awake and OnDestroy write this handle, and the rest reads it through PushController::instance().
// Being a function-local static, it is built at first use and does not depend on the order in
// which files are initialised.
engine::Handle<PushController>& Instance() {
  static engine::Handle<PushController> handle;
  return handle;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A field's text: strings as they are, numbers and booleans as their JSON text. False when the
// field is missing or is an object, array or null.
bool FieldText(const nlohmann::json& entry, const char* field, std::string& out) {
  auto it = entry.find(field);
  if (it == entry.end() || it->is_null() || it->is_object() || it->is_array()) return false;
  out = it->is_string() ? it->get<std::string>() : it->dump();
  return true;
}

engine::WebRequestOptions Options(std::size_t maxBytes) {
  engine::WebRequestOptions options;
  options.connectTimeoutSeconds = PushController::timeoutSeconds;
  options.totalTimeoutSeconds = PushController::timeoutSeconds;
  options.maxBodyBytes = maxBytes;
  return options;
}

engine::RectTransform* RectOf(engine::GameObject* go) {
  return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

}  // namespace

std::string ChannelFolder(std::string_view channel) {
  std::string c = LowerAscii(channel);
  if (c == "huawei" || c == "honor") return "huawei";
  if (c == "vivo") return "vivo";
  if (c == "xiaomi") return "xiaomi";
  // An unknown or empty channel ends here; CheckChannel counts on that when the program was
  // started without a channel.
  return "oppo";
}

// Appends the usable entries to out and returns true even when all were skipped, so the caller has
// to test for an empty result itself. Of three entries with no "ID" in the second, out gets two
// and the warning names entry 1.
bool ParsePushMsg(std::string_view text, std::vector<PushInfo>& out) {
  nlohmann::json doc;
  std::string error;
  if (!engine::ParseJson(text, doc, &error)) {
    Log::Warning("pushMsg.json is not JSON: ", error);
    return false;
  }
  if (!doc.is_object() || !doc.contains("body") || !doc["body"].is_array()) {
    Log::Warning("pushMsg.json: \"body\" is missing or not an array");
    return false;
  }
  std::size_t index = 0;
  for (const nlohmann::json& entry : doc["body"]) {
    PushInfo info;
    if (!entry.is_object() || !FieldText(entry, "icon", info.icon) || !FieldText(entry, "ID", info.id) ||
        !FieldText(entry, "name", info.name)) {
      Log::Warning("pushMsg.json: entry ", index, " lacks \"icon\", \"ID\" or \"name\"; skipped");
    } else if (!engine::IsValidStoreId(info.id) || !engine::IsValidStoreId(info.icon)) {
      // Both strings go further: the icon into a download address by IconUrl, the ID to the host
      // by onBtnEvent.
      Log::Warning("pushMsg.json: entry ", index, " has an ID or icon that is not a plain identifier; skipped");
    } else {
      out.push_back(std::move(info));
    }
    ++index;
  }
  return true;
}

// -1 stands for nothing to pick; LoadItem and F5 test for it before they index the list.
int PickTileEntry(int count, std::mt19937& rng) {
  if (count <= 0) return -1;
  if (count == 1) return 0;
  return std::uniform_int_distribution<int>(0, count - 2)(rng);
}

// ---- PushController ---------------------------------------------------------------------

PushController* PushController::instance() { return Instance().Get(); }

PushController* PushController::Ensure() {
  if (PushController* running = instance()) return running;
  std::string error;
  auto prefab = engine::Assets::Load<engine::Prefab>("prefabs/PushController", &error);
  if (!prefab || !prefab->root()) {
    Log::Warning("promotion: prefabs/PushController could not be loaded: ", error);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(prefab->root());
  go->SetName("PushController");
  return go->GetComponent<PushController>();
}

void PushController::Awake() {
  // A second controller removes its whole object and leaves the first one registered, with the
  // list it has already loaded.
  if (PushController* other = instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance() = this;
  engine::DontDestroyOnLoad(gameObject());
}

void PushController::Start() {
  // A duplicate on its way out must not send a second request for the list.
  if (instance() == this) StartCoroutine(CheckChannel());
}

void PushController::OnDestroy() {
  // A destroyed duplicate comes here too; without the test it would unregister the controller
  // still in use.
  if (instance() == this) Instance() = engine::Handle<PushController>{};
}

// Callers append "apk/" or "icons/" directly, so a serverUrl set by hand has to end in '/'.
std::string PushController::ServerUrl() const {
  return serverUrl.empty() ? engine::LaunchSettings::ServerFile("") : serverUrl;
}

std::string PushController::IconUrl(std::string_view icon) const {
  return ServerUrl() + "icons/" + std::string(icon) + ".png";
}

engine::Vector2 PushController::ContainerSize() const {
  engine::RectTransform* rect = RectOf(itemParent.Get());
  return rect ? rect->size() : engine::Vector2{};
}

int PushController::PickEntry() { return PickTileEntry(static_cast<int>(pushInfoList.size()), rng); }

engine::Routine PushController::CheckChannel() {
  // The start-up sets the host's channel. A program started without any channel (the desktop
  // by default) has nothing to wait for: it uses the default folder.
  co_await engine::WaitUntil{[] {
    return !bramblet::AdsManager::Channel.empty() || engine::LaunchSettings::Current().channel.empty();
  }};
  Log::Info("Channel:", bramblet::AdsManager::Channel);
  Init(ChannelFolder(bramblet::AdsManager::Channel));
}

void PushController::Init(const std::string& channel) {
  Channel = channel;
  if (requested_) return;  // once per run
  // Set before the fetch and left set if it fails, so a failed list is not asked for again; a
  // later Init changes only Channel.
  requested_ = true;
  StartCoroutine(GetPushInfo(channel));
}

engine::Routine PushController::GetPushInfo(std::string channel) {
  std::string url = ServerUrl() + "apk/" + channel + "/pushMsg.json";
  Log::Info("pushMsg url=", url);
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url, Options(kMaxListBytes));
  auto fetched = [request] { return request->IsDone(); };  // named: it owns a shared pointer
  co_await engine::WaitUntil{fetched};
  if (!request->Error().empty()) {
    Log::Info("读取pushMsg失败");
    co_return;
  }
  co_await engine::NextFrame{};
  std::vector<PushInfo> entries;
  if (!ParsePushMsg(request->Text(), entries)) co_return;
  if (entries.empty()) {
    // Nothing to pick from: the tile and the list stay hidden.
    Log::Warning("pushMsg.json: \"body\" holds no usable entry; no promotion shown");
    co_return;
  }
  pushInfoList.insert(pushInfoList.end(), entries.begin(), entries.end());
  // Set only with at least one entry in the list, and no co_await lies between the insert and this
  // line, so a routine woken by the flag finds something to show.
  isGetPushInfo = true;
}

// Replaces the tile, including one still waiting for the list: DestoryItemObj stops that routine,
// so two quick calls leave a single tile.
void PushController::CreateItem(engine::Vector2 fromTopRight, float scale) {
  NotePlacement();
  DestoryItemObj();
  StopCoroutine(itemLoad_);
  itemLoad_ = StartCoroutine(LoadItem(fromTopRight, scale));
}

void PushController::NotePlacement() {
  if (const engine::Scene* scene = engine::SceneManager::GetActiveScene()) placedScene_ = scene->name();
}

// The controller outlives scene changes, so its pieces have to be taken down here when the active
// scene is no longer the one noted. A load started in the old scene may finish late; its object
// appears and goes at the next Update. Scenes are told apart by name, so loading the same one
// again does not count as a change.
void PushController::Update() {
  if (!listObj.Get() && !itemObj.Get()) return;
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene || scene->name() == placedScene_) return;
  DestoryListObj();
  DestoryItemObj();
}

void PushController::SetCovered(bool covered) {
  PushController* service = instance();
  engine::GameObject* container = service ? service->itemParent.Get() : nullptr;
  if (!container) return;
  engine::CanvasGroup* group = container->GetComponent<engine::CanvasGroup>();
  if (!group) group = container->AddComponent<engine::CanvasGroup>();
  group->alpha = covered ? 0.0f : 1.0f;
  group->blocksRaycasts = !covered;
  group->interactable = !covered;
}

void PushController::CreateList(int posY, float scale) {
  NotePlacement();
  DestoryListObj();
  StopCoroutine(listLoad_);
  listLoad_ = StartCoroutine(LoadList(posY, scale));
}

// Also ends a load in progress; otherwise a tile asked for earlier could still appear after it was
// meant to be gone.
void PushController::DestoryItemObj() {
  if (engine::GameObject* go = itemObj.Get()) engine::Destroy(go);
  itemObj = engine::Handle<engine::GameObject>{};
  StopCoroutine(itemLoad_);
}

void PushController::DestoryListObj() {
  if (engine::GameObject* go = listObj.Get()) engine::Destroy(go);
  listObj = engine::Handle<engine::GameObject>{};
  StopCoroutine(listLoad_);
}

engine::Routine PushController::LoadItem(engine::Vector2 fromTopRight, float scale) {
  co_await engine::WaitUntil{[this] { return isGetPushInfo; }};
  auto prefab = engine::Assets::Load<engine::Prefab>(itemPrefab);
  engine::GameObject* parent = itemParent.Get();
  if (!prefab || !prefab->root() || !parent) {
    Log::Warning("promotion: no tile template or container");
    co_return;
  }
  engine::GameObject* go = engine::Instantiate(prefab->root(), parent->transform());
  go->transform()->SetLocalScale({scale, scale, 1});
  if (engine::RectTransform* rect = RectOf(go)) {
    // Anchored at the top-right corner, and never past it: half the scaled tile and a margin.
    constexpr float kMargin = 12;
    const engine::Vector2 half = rect->size() * (0.5f * scale);
    rect->anchorMin = rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
    // Offsets are negative to the left and down. A 200 by 200 tile at scale 0.5 has half = 50, so
    // the limit is -62: a wanted x of -40 becomes -62, while -300 stays.
    rect->anchoredPosition = {std::min(fromTopRight.x, -(half.x + kMargin)), std::min(fromTopRight.y, -(half.y + kMargin))};
  }
  int n = PickEntry();
  if (PushItem* item = go->GetComponent<PushItem>(); item && n >= 0) {
    const PushInfo& info = pushInfoList[static_cast<std::size_t>(n)];
    item->id = info.id;
    item->name = info.name;
    // No taps until the tile's own icon is in; LoadImageRoutine sets this back to true.
    item->isCanTouch = false;
    item->LoadImage(info.icon, true);
  }
  // Nothing suspends between Instantiate and this line, so stopping the routine cannot leave a
  // tile that itemObj does not know.
  itemObj = go;
}

engine::Routine PushController::LoadList(int posY, float scale) {
  co_await engine::WaitUntil{[this] { return isGetPushInfo; }};
  auto prefab = engine::Assets::Load<engine::Prefab>(listPrefab);
  engine::GameObject* parent = itemParent.Get();
  if (!prefab || !prefab->root() || !parent) {
    Log::Warning("promotion: no list template or container");
    co_return;
  }
  engine::GameObject* go = engine::Instantiate(prefab->root(), parent->transform());
  go->transform()->SetLocalScale({scale, scale, 1});
  if (engine::RectTransform* rect = RectOf(go)) {
    // Closed, its right edge (the pivot) lies on the container's left edge, wherever that is.
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->pivot = {1, 0.5f};
    rect->anchoredPosition = {0, static_cast<float>(posY)};
  }
  // Has to follow the positioning: Init records the present position as the closed one.
  if (PushList* list = go->GetComponent<PushList>()) list->Init();
  listObj = go;
}

// ---- PushItem ---------------------------------------------------------------------------

void PushItem::onBtnEvent() {
  if (!isCanTouch) return;
  if (!engine::IsValidStoreId(id)) {  // never reached for parsed entries; kept as the last guard
    Log::Warning("promotion: refused store id \"", id, "\"");
    return;
  }
  engine::Host::Current().Call("GoLLK", {engine::HostValue{id}, engine::HostValue{name}});
}

void PushItem::LoadImage(std::string iconName, bool isChange) {
  // An older download must not finish later and put its icon over the new entry.
  StopCoroutine(loading_);
  loading_ = StartCoroutine(LoadImageRoutine(std::move(iconName), isChange));
}

engine::Routine PushItem::LoadImageRoutine(std::string iconName, bool isChange) {
  co_await engine::WaitUntil{[] {
    PushController* service = PushController::instance();
    return service && service->isGetPushInfo;
  }};
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(
      PushController::instance()->IconUrl(iconName), Options(PushController::kMaxIconBytes));
  auto fetched = [request] { return request->IsDone(); };  // named: it owns a shared pointer
  co_await engine::WaitUntil{fetched};
  engine::Bitmap pixels;
  std::string error;
  if (!request->Error().empty() || !request->Texture(pixels, &error)) {
    Log::Info("读取", iconName, "失败");
    if (!error.empty()) Log::Warning("promotion icon ", iconName, ": ", error);
    // isCanTouch stays false as the caller left it, so a tap cannot open an app whose picture is
    // missing.
    co_return;
  }
  co_await engine::NextFrame{};
  auto texture = std::make_shared<engine::Texture>(std::move(pixels));
  auto sprite = engine::Sprite::Create(texture, engine::Vector2{0.5f, 0.5f});
  if (engine::Image* image = icon.Get(); image && sprite) {
    image->sprite = sprite;
    image->color = engine::Color{1, 1, 1, 1};
  }
  isCanTouch = true;
  if (isChange) StartCoroutine(F5());
}

// Closes the circle of the tile: LoadImage with isChange true starts F5 after the icon is shown,
// and F5 calls LoadImage in the same way. The service is looked up again after the wait, since it
// may be gone by then.
engine::Routine PushItem::F5() {
  co_await engine::WaitForSeconds{static_cast<float>(changeTime)};
  PushController* service = PushController::instance();
  if (!service) co_return;
  int n = service->PickEntry();
  if (n < 0) co_return;
  const PushInfo info = service->pushInfoList[static_cast<std::size_t>(n)];
  // Locked before id changes: the old picture is still up until the new icon arrives, and a tap
  // must not open the new app from it.
  isCanTouch = false;
  id = info.id;
  name = info.name;
  LoadImage(info.icon, true);
}

// ---- PushList ---------------------------------------------------------------------------

void PushList::Start() {
  if (engine::Image* tab = putImage.Get(); tab && outSprite) tab->sprite = outSprite;
}

// Call it only with the list closed, because the position at this moment becomes startPos, from
// which OpenX is worked out. isLoaded is false until InitItems has dealt out entries, which keeps
// OnPutEvent from sliding an unfilled list.
void PushList::Init() {
  if (engine::RectTransform* rect = RectOf(gameObject())) startPos = rect->anchoredPosition;
  isLoaded = false;
  StartCoroutine(InitItems());
}

engine::Routine PushList::InitItems() {
  co_await engine::WaitUntil{[] {
    PushController* service = PushController::instance();
    return service && service->isGetPushInfo;
  }};
  PushController* service = PushController::instance();
  engine::GameObject* holder = itemParent.Get();
  if (!holder) holder = gameObject();
  for (PushItem* item : holder->GetComponentsInChildren<PushItem>(true)) {
    std::vector<PushInfo>& list = service->pushInfoList;
    if (list.empty()) break;
    PushInfo front = list.front();
    item->id = front.id;
    item->name = front.name;
    item->isCanTouch = false;
    item->LoadImage(front.icon, false);
    // Dealing from a shared queue: with A, B, C and two items the list shows A and B and leaves C,
    // A, B, so the next Init starts at C.
    std::rotate(list.begin(), list.begin() + 1, list.end());
  }
  isLoaded = true;
}

// The pivot is the right edge, so sliding by the full scaled width brings the whole list in: start
// 0, width 300 and scale 0.5 give 150.
float PushList::OpenX() const {
  engine::RectTransform* rect = RectOf(gameObject());
  float width = rect ? rect->size().x : 0;
  return startPos.x + width * transform()->localScale().x;
}

void PushList::OnPutEvent() {
  if (isLoaded && !isMoving) StartCoroutine(MoveToPosition());
}

engine::Routine PushList::MoveToPosition() {
  engine::RectTransform* rect = RectOf(gameObject());
  if (!rect) co_return;
  isMoving = true;
  // In anchored units, so a resize mid-slide keeps the list on the container's left edge.
  const float openX = OpenX();
  // The direction follows from where the list is: within 10 units of openX it closes, else it
  // opens. With startPos 0 and openX 150, a list at 145 goes to 0 and one at 0 goes to 150.
  const float targetX = rect->anchoredPosition.x >= openX - 10 ? startPos.x : openX;
  while (true) {
    const float step = kSpeed * engine::Time::deltaTime;
    const float dx = targetX - rect->anchoredPosition.x;
    if (std::fabs(dx) <= step) {
      // Exact, because Init takes this position as startPos after closing; a remainder would shift
      // the closed place with each slide.
      rect->anchoredPosition.x = targetX;
      break;
    }
    rect->anchoredPosition.x += dx > 0 ? step : -step;
    co_await engine::NextFrame{};
  }
  isMoving = false;
  bool open = rect->anchoredPosition.x >= openX - 10;
  if (engine::Image* tab = putImage.Get()) {
    if (open && inSprite) tab->sprite = inSprite;
    if (!open && outSprite) tab->sprite = outSprite;
  }
  // A closed list is refilled out of sight, so the next opening shows the entries that follow in
  // the queue.
  if (!open) Init();
}

// ---- PushPlacement ----------------------------------------------------------------------

void PushPlacement::Start() {
  PushController* service = PushController::Ensure();
  if (!service) return;
  PushController::SetCovered(false);  // a new scene starts with no pop-up open
  service->NotePlacement();  // what this scene keeps stays
  if (createList) service->CreateList(listPosY, listScale);
  switch (tile) {
    // A tile from the scene before stays: NotePlacement has already recorded this scene, so Update
    // does not see a change.
    case TilePlacement::Keep:
      break;
    case TilePlacement::None:
      service->DestoryItemObj();
      break;
    case TilePlacement::Create:
      service->CreateItem(tileOffset, tileScale);
      break;
  }
}

BRAMBLET_REGISTER(PushController, "Push.PushController", engine::Component) {
  t.Field("serverUrl", &PushController::serverUrl);
  t.Field("itemParent", &PushController::itemParent);
  t.Field("itemPrefab", &PushController::itemPrefab);
  t.Field("listPrefab", &PushController::listPrefab);
  t.Method("DestoryItemObj", &PushController::DestoryItemObj);
  t.Method("DestoryListObj", &PushController::DestoryListObj);
}

BRAMBLET_REGISTER(PushItem, "Push.PushItem", engine::Component) {
  t.Field("changeTime", &PushItem::changeTime);
  t.Field("icon", &PushItem::icon);
  t.Field("id", &PushItem::id);
  t.Field("name", &PushItem::name);
  t.Method("onBtnEvent", &PushItem::onBtnEvent);
}

BRAMBLET_REGISTER(PushList, "Push.PushList", engine::Component) {
  t.Field("putImage", &PushList::putImage);
  t.Field("inSprite", &PushList::inSprite);
  t.Field("outSprite", &PushList::outSprite);
  t.Field("itemParent", &PushList::itemParent);
  t.Method("OnPutEvent", &PushList::OnPutEvent);
}

BRAMBLET_REGISTER(PushPlacement, "Push.PushPlacement", engine::Component) {
  t.Field("createList", &PushPlacement::createList);
  t.Field("listPosY", &PushPlacement::listPosY);
  t.Field("listScale", &PushPlacement::listScale);
  t.Field("tile", &PushPlacement::tile);
  t.Field("tileOffset", &PushPlacement::tileOffset);
  t.Field("tileScale", &PushPlacement::tileScale);
}

}  // namespace Push
