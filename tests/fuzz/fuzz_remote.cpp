// The files of the promotion server. The first byte of the input picks the file, the rest is
// its text:
//   0  apk/<channel>/pushMsg.json, the promoted apps: every entry kept has a store identifier
//      and a plain icon name, and the tile's pick stays inside the list;
//   1  CarWashNEWAD1027.json, the ad switches, fetched and applied by the real routine;
//   2  pushGame/appInfo.txt, the kids menu's app button, fetched and parsed by the real
//      component (its icon download included: "icon.png" is a real picture in the folder).
// The server is a file: address of a temporary folder, as the bundled one is.
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/host/launch_settings.h"
#include "engine/host/store_address.h"
#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "kit/promo/ads_manager.h"
#include "kit/promo/app_info_promotion.h"
#include "kit/promo/push_controller.h"
#include "tests/fuzz/fuzz_world.h"

namespace {

const std::filesystem::path& ServerFolder() {
  static const std::filesystem::path folder = [] {
    auto dir = fuzz::World().dir() / "server";
    std::filesystem::create_directories(dir / "pushGame");
    engine::Bitmap icon;
    icon.width = icon.height = 4;
    icon.rgba.assign(4 * 4 * 4, 200);
    std::vector<std::uint8_t> png;
    engine::EncodePng(icon, png);
    std::ofstream(dir / "pushGame" / "icon.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    engine::LaunchSettings::Current().promotionServer = "file://" + dir.string() + "/";
    return dir;
  }();
  return folder;
}

void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void PushList(const std::string& text) {
  std::vector<Push::PushInfo> list;
  Push::ParsePushMsg(text, list);
  for (const auto& entry : list)
    if (!engine::IsValidStoreId(entry.id) || !engine::IsValidStoreId(entry.icon))
      fuzz::Fail("a promoted entry with an unsafe id or icon name was kept");
  std::mt19937 rng(7);
  const int count = static_cast<int>(list.size());
  const int pick = Push::PickTileEntry(count, rng);
  if (count == 0 ? pick != -1 : pick < 0 || pick >= count) fuzz::Fail("the tile's pick is outside the list");
}

void AdSwitches(const std::string& text) {
  Write(ServerFolder() / std::string(bramblet::AdsManager::kConfigFile), text);
  auto& world = fuzz::World();
  engine::Coroutine routine = bramblet::AdsManager::StartGetADInfo("Huawei");
  if (!world.StepUntil([&] { return !world.engine().routines().IsRunning(routine); }, 0.05, 400)) fuzz::Fail("the ad switch routine did not end");
}

void AppInfo(const std::string& text) {
  Write(ServerFolder() / "pushGame" / "appInfo.txt", text);
  auto& world = fuzz::World();
  engine::GameObject* go = engine::GameObject::Create("AppButton");
  auto* button = go->AddComponent<bramblet::MenuAppInfo>();
  button->loadOnStart = false;
  button->PushGame();
  // The text's fetch, then an icon's: both end within a few frames of finished transfers.
  for (int i = 0; i < 6; ++i) world.FinishBackgroundWork();
  engine::Destroy(go);
  world.Step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  ServerFolder();
  const std::string text = fuzz::Text(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: PushList(text); break;
    case 1: AdSwitches(text); break;
    case 2: AppInfo(text); break;
  }
  fuzz::EndInput();
  return 0;
}
