/*
 * Turns a remote text file into the picture and the store id behind one button. PushGame starts
 * GetAppInfo, which hands the text to ParseTXT; that picks an entry, sets packName and starts
 * DownLoadPNG for the icon. The two downloads are coroutines, so the button can be tapped at any
 * stage, and DownLoadGame sends whatever packName holds then. A failure on the way ends in
 * ShowFallback, which changes the picture and leaves packName alone.
 */
#include "kit/promo/app_info_promotion.h"

#include <vector>

#include "engine/math/math.h"
#include "engine/host/host_bridge.h"
#include "engine/host/launch_settings.h"
#include "engine/host/store_address.h"
#include "engine/log/log.h"
#include "engine/net/web_request.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/core/run_state.h"

namespace bramblet {

MenuAppInfo::State& MenuAppInfo::state() { return engine::RunState<State>(); }

using engine::Log;

namespace {

// The view returned points into the caller's text; text of white space alone gives an empty view.
std::string_view Trim(std::string_view text) {
  const char* space = " \t\r\n\v\f";
  std::size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

// The result has at least one part, since the rest after the last separator is added even when
// empty: "a|1!b|2!" gives three parts, the last one empty. The parts are views, so the text passed
// in must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

engine::WebRequestOptions Options(std::size_t maxBytes) {
  engine::WebRequestOptions options;
  options.connectTimeoutSeconds = MenuAppInfo::state().timeoutSeconds;
  options.totalTimeoutSeconds = MenuAppInfo::state().timeoutSeconds;
  options.maxBodyBytes = maxBytes;
  return options;
}

}  // namespace

bool MenuAppInfo::PushAppInfo::ParseInfo(std::string_view userInfoPackage) {
  std::size_t bar = userInfoPackage.find('|');
  if (bar == std::string_view::npos) return false;
  iconName = std::string(userInfoPackage.substr(0, bar));
  // A further '|' stays in the id: "a.png|x|y" gives the id "x|y".
  llkId = std::string(userInfoPackage.substr(bar + 1));
  return true;
}

std::string MenuAppInfo::Host() const {
  return host.empty() ? engine::LaunchSettings::ServerFile("pushGame/") : host;
}

void MenuAppInfo::Start() {
  if (loadOnStart) PushGame();
}

void MenuAppInfo::PushGame() { StartCoroutine(GetAppInfo()); }

void MenuAppInfo::DownLoadGame() {
  engine::Host::Current().Call("GoLLK", {engine::HostValue{packName}});
}

void MenuAppInfo::DownloadGlimmo() { engine::Host::Current().Call("GoGlimmo", {engine::HostValue{1}}); }

engine::Routine MenuAppInfo::GetAppInfo() {
  std::shared_ptr<engine::WebRequest> request =
      engine::WebRequest::Get(Host() + "appInfo.txt", Options(kMaxTextBytes));
  auto fetched = [request] { return request->IsDone(); };  // named: it owns a shared pointer
  co_await engine::WaitUntil{fetched};
  if (!request->Error().empty()) {
    Log::Info(request->Error());
    ShowFallback();
    co_return;
  }
  ParseTXT(request->Text());
}

void MenuAppInfo::ParseTXT(const std::string& config) {
  std::vector<std::string_view> entries = Split(Trim(config), '!');
  Log::Info("length=", entries.size());
  // Both bounds are inclusive. Split gives at least one entry, so size() - 1 cannot wrap below
  // zero; an empty file picks its one empty entry and fails in ParseInfo.
  std::size_t pick = std::uniform_int_distribution<std::size_t>(0, entries.size() - 1)(rng);
  PushAppInfo picked;
  if (!picked.ParseInfo(entries[pick])) {
    Log::Warning("appInfo.txt: entry ", pick, " has no '|'; the fallback icon stays");
    ShowFallback();
    return;
  }
  info = picked;
  Log::Info("iconname=", Log::Outside(info.iconName), ",llk=", Log::Outside(info.llkId));
  if (!engine::IsValidStoreId(info.llkId)) {
    Log::Warning("appInfo.txt: \"", Log::Outside(info.llkId), "\" is not a store id; the tap keeps ", packName);
    ShowFallback();
    return;
  }
  // Taken over before the icon is checked: from here a tap opens the picked app, even if its icon
  // is refused or fails to load.
  packName = info.llkId;
  if (!engine::IsValidStoreId(info.iconName)) {
    Log::Warning("appInfo.txt: icon name \"", Log::Outside(info.iconName), "\" is not a plain file name");
    ShowFallback();
    return;
  }
  StartCoroutine(DownLoadPNG(info.iconName));
}

// The name is taken by value because the coroutine runs on after ParseTXT has returned, when info
// may already hold another entry.
engine::Routine MenuAppInfo::DownLoadPNG(std::string name) {
  std::string url = Host() + name;
  Log::Info("url=", url);
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url, Options(kMaxIconBytes));
  auto fetched = [request] { return request->IsDone(); };  // named: it owns a shared pointer
  co_await engine::WaitUntil{fetched};
  engine::Bitmap pixels;
  std::string error = request->Error();
  // Request errors come first; a decoder that fails without a reason gets a text here, because an
  // empty error counts as success below.
  if (error.empty() && !request->Texture(pixels, &error) && error.empty()) error = "not a picture";
  if (!error.empty()) {
    Log::Info(error);
    ShowFallback();
    co_return;
  }
  tmpPng = std::make_shared<engine::Texture>(std::move(pixels));
  auto sprite = engine::Sprite::Create(tmpPng, engine::Vector2{0.5f, 0.5f});
  if (engine::Image* image = pushGameIcon.Get()) {
    if (sprite) image->sprite = sprite;
    image->color = engine::Color{1, 1, 1, 1};
  }
}

void MenuAppInfo::ShowFallback() {
  if (engine::Image* image = pushGameIcon.Get()) {
    // Without chickIcon the present sprite stays, but the tint still becomes opaque white.
    if (chickIcon) image->sprite = chickIcon;
    image->color = engine::Color{1, 1, 1, 1};
  }
}

BRAMBLET_REGISTER(MenuAppInfo, "MenuAppInfo", engine::Component) {
  t.Field("pushGameIcon", &MenuAppInfo::pushGameIcon);
  t.Field("chickIcon", &MenuAppInfo::chickIcon);
  t.Field("host", &MenuAppInfo::host);
  t.Field("loadOnStart", &MenuAppInfo::loadOnStart);
  t.Field("packName", &MenuAppInfo::packName);
  t.Method("PushGame", &MenuAppInfo::PushGame);
  t.Method("DownLoadGame", &MenuAppInfo::DownLoadGame);
  t.Method("DownloadGlimmo", &MenuAppInfo::DownloadGlimmo);
}

}  // namespace bramblet
