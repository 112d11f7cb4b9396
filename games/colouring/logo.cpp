/*
 * Runs the start-up delay as a coroutine begun in Start, then swaps the shared configuration and
 * moves on to the next scene.
 */
#include "games/colouring/logo.h"

#include <ctime>

#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "kit/config.h"

namespace Tintwell {

namespace {

// The local date and time in the C library's default format ("12/23/26 08:15:00").
std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  // strftime returns 0 when the text does not fit and leaves the buffer's contents unspecified;
  // building the string from n gives an empty one then.
  const std::size_t n = std::strftime(text, sizeof text, "%x %X", &local);
  return std::string(text, n);
}

}  // namespace

void Logo::Start() {
  engine::Log::Info("Logo.cs的start", LocalTimeText());
  StartCoroutine(LoadNextScene());
}

engine::Routine Logo::LoadNextScene() {
  co_await engine::WaitForSeconds{sleepTime};
  bramblet::Config fresh;
  fresh.Channel = "huawei";
  // Replaced before the load is requested, and also when no next scene is named.
  bramblet::Config::Replace(std::move(fresh));
  if (!nextSceneName.empty()) engine::SceneManager::LoadScene(nextSceneName);
}

BRAMBLET_REGISTER(Logo, "Tintwell.Logo", engine::Component) {
  t.Field("sleepTime", &Logo::sleepTime);
  t.Field("nextSceneName", &Logo::nextSceneName);
  t.Method("LoadNextScene", &Logo::LoadNextScene);
}

}  // namespace Tintwell
