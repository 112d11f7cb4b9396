#include "kit/promo/ads_manager.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/host/host_bridge.h"
#include "engine/host/launch_settings.h"
#include "engine/log/log.h"
#include "engine/net/json_reader.h"
#include "engine/net/web_request.h"
#include "engine/reflect/type_builder.h"
#include "engine/core/run_state.h"

namespace bramblet {

AdsManager::State& AdsManager::state() { return engine::RunState<State>(); }

namespace {

// The ad calls are made here rather than through the shell's host wrapper: this module sits
// below the shell, and every ad call has to pass the switches anyway.
void CallHostWithOne(std::string_view method) { engine::Host::Current().Call(method, {engine::HostValue{1}}); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Reads one switch of a group. False (with a warning) when the field is missing or is not a
// JSON boolean: the routine then stops and leaves the switch as it was.
bool ReadSwitch(const nlohmann::json& group, const char* field, const std::string& groupName, bool& out) {
  auto it = group.find(field);
  if (it == group.end() || !it->is_boolean()) {
    engine::Log::Warning(AdsManager::kConfigFile, ": group \"", groupName, "\" has no boolean \"", field, "\"");
    return false;
  }
  out = it->get<bool>();
  return true;
}

}  // namespace

std::string AdsManager::ChannelGroup(std::string_view channel) {
  std::string c = LowerAscii(channel);
  if (c == "honor" || c == "huawei") return "huawei";
  if (c == "mi" || c == "xiaomi" || c == "redmi") return "xiaomi";
  if (c == "vivo") return "vivo";
  return "oppo";
}

engine::Routine AdsManager::GetADInfo(std::string channel) {
  // The request lives in this frame: it is released when the routine ends, on every path.
  std::shared_ptr<engine::WebRequest> request =
      engine::WebRequest::Get(engine::LaunchSettings::ServerFile(kConfigFile));
  auto fetched = [request] { return request->IsDone(); };  // named: it owns a shared pointer
  co_await engine::WaitUntil{fetched};
  if (!request->Error().empty()) {
    engine::Log::Info("读取CarWashNEWAD失败");
    co_return;
  }
  co_await engine::NextFrame{};
  nlohmann::json config;
  std::string error;
  if (!engine::ParseJson(request->Text(), config, &error)) {
    engine::Log::Warning(kConfigFile, " is not JSON: ", error);
    co_return;
  }
  std::string lower = LowerAscii(channel);
  engine::Log::Info("channel=", lower);
  std::string groupName = ChannelGroup(lower);
  if (!config.is_object() || !config.contains(groupName) || !config[groupName].is_object()) {
    engine::Log::Warning(kConfigFile, ": no group \"", groupName, "\"");
    co_return;
  }
  const nlohmann::json& group = config[groupName];
  if (!ReadSwitch(group, "showNative", groupName, state().showNative)) co_return;
  if (!ReadSwitch(group, "showBanner", groupName, state().showBanner)) co_return;
  engine::Log::Info("showNative:", TrueFalse(state().showNative));
  engine::Log::Info("showBanner:", TrueFalse(state().showBanner));
}

engine::Coroutine AdsManager::StartGetADInfo(std::string channel) {
  AdsManager* runner = state().runner.Get();
  if (!runner) {
    engine::GameObject* go = engine::GameObject::Create("AdsManager");
    runner = go->AddComponent<AdsManager>();
    engine::DontDestroyOnLoad(go);
    state().runner = runner;
  }
  return runner->StartCoroutine(GetADInfo(std::move(channel)));
}

void AdsManager::InitBanner() {
  if (!state().showBanner) return;
  engine::Log::Info("显示banner");
  CallHostWithOne("AddBannerAds");
}

void AdsManager::CloseBanner() {
  engine::Log::Info("关闭banner");
  CallHostWithOne("DestoryAds");
}

void AdsManager::InitNativeAds() {
  if (state().showNative) CallHostWithOne("InitNativeAd");
}

void AdsManager::ShowNativeAds(std::string_view /*where*/) {
  if (state().showNative) CallHostWithOne("ShowNativeAd");
}

void AdsManager::HideNativeAds() {
  if (state().showNative) CallHostWithOne("HideNativeAd");
}

BRAMBLET_REGISTER(AdsManager, "AdsManager", engine::Component) {}
BRAMBLET_REGISTER(AdsInit, "AdsInit", engine::Component) {}

}  // namespace bramblet
