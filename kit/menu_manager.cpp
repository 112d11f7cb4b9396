/*
 * Shows and closes a scene's pop-ups, loads scenes on request and prepares the scene when it
 * starts. ShowPopUpMenu opens the pop-up's Menu, records its name in the per-run state, covers the
 * push controller and puts a closing entry on the back-key stack; ClosePopUpMenu takes these steps
 * back. The recorded name also holds off the delayed rating and daily reward offers while a pop-up
 * is up. Start fits the layout to wide screens, resets that state, then starts the offers, curtain
 * and ads that belong to the active scene.
 */
#include "kit/menu_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "kit/promo/ads_manager.h"
#include "kit/promo/push_controller.h"
#include "kit/block_all.h"
#include "kit/config.h"
#include "kit/daily_rewards.h"
#include "kit/escape_button_manager.h"
#include "kit/level_transition.h"
#include "kit/menu.h"
#include "kit/sound_manager.h"
#include "engine/core/run_state.h"

namespace bramblet {

MenuManager::State& MenuManager::state() { return engine::RunState<State>(); }

namespace {

constexpr const char* kPopUpMessage = "PopUps/PopUpMessage";
constexpr const char* kMessageTitle = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageText = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
constexpr const char* kAlreadyRatedKey = "alreadyRated";
constexpr const char* kLaunchCountKey = "appStartedNumber";

std::string ActiveSceneName() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->name() : std::string();
}

void SetScale(const char* name, engine::Vector3 scale) {
  if (engine::GameObject* go = engine::GameObject::Find(name)) go->transform()->SetLocalScale(scale);
}

// Sets y and z to 0, unlike SetLocalY, which keeps the other two coordinates.
void SetLocalX(const char* name, float x) {
  if (engine::GameObject* go = engine::GameObject::Find(name)) go->transform()->SetLocalPosition({x, 0, 0});
}

void SetLocalY(const char* name, float y) {
  if (engine::GameObject* go = engine::GameObject::Find(name)) {
    engine::Vector3 p = go->transform()->localPosition();
    go->transform()->SetLocalPosition({p.x, y, p.z});
  }
}

// Shifts relative to the current position, so a second call on the same object would move it
// again. An object without a RectTransform is left alone.
void MoveAnchoredX(const char* name, float dx) {
  engine::GameObject* go = engine::GameObject::Find(name);
  if (!go) return;
  if (engine::RectTransform* rt = go->rectTransform()) rt->anchoredPosition.x += dx;
}

// Whether the curtain is closed or closing (its animator is in neither of its open states).
bool CurtainIsShut(LevelTransition& transition) {
  // A curtain without an animator counts as open, so Start does not ask it to open.
  engine::Animator* a = transition.anim.Get();
  return a && !a->IsInState("Opened") && !a->IsInState("Open");
}

void PlayClick() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
}

}  // namespace

engine::CanvasGroup* MenuManager::Blocker() {
  if (!BlockAll) {
    engine::CanvasGroup* found = FindBlockAll("Canvas/BlockAll");
    if (!found) found = FindBlockAll("BlockAll");
    BlockAll = found;
  }
  return BlockAll.Get();
}

// Opens a pop-up and registers it with the back key. A null menu is logged and changes nothing, so
// no entry is left on the stack for it.
void MenuManager::ShowPopUpMenu(engine::GameObject* menu) {
  if (!menu) {
    engine::Log::Warning("MenuManager: no pop-up to show");
    return;
  }
  // MenuClosed leaves the pop-up inactive, so it has to be activated again before its Menu opens
  // it.
  menu->SetActive(true);
  currentPopUpMenu = menu->GetComponent<Menu>();
  if (Menu* m = currentPopUpMenu.Get()) m->OpenMenu();
  // One name is held: a second pop-up replaces the first here, while the back-key stack keeps an
  // entry for both.
  state().activeMenu = menu->name();
  Push::PushController::SetCovered(true);
  if (SoundManager* s = SoundManager::Instance()) s->Play_PopUpShow(0.05f);
  EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", menu->name());
}

void MenuManager::ClosePopUpMenu(engine::GameObject* menu) {
  if (!menu) {
    engine::Log::Warning("MenuManager: no pop-up to close");
    return;
  }
  if (Menu* m = menu->GetComponent<Menu>()) m->CloseMenu();
  // Cleared only if this pop-up is the recorded one. With A shown and then B, closing A leaves B
  // recorded, and the push controller stays covered.
  if (state().activeMenu == menu->name()) state().activeMenu.clear();
  Push::PushController::SetCovered(!state().activeMenu.empty());
  if (SoundManager* s = SoundManager::Instance()) s->Play_PopUpHide(0.4f);
  // Must match the text that ShowPopUpMenu pushed, for example "ClosePopUpMenuEsc*PopUpSettings".
  // Removing by text rather than popping the newest entry keeps the entries of other pop-ups when
  // this one is not on top.
  EscapeButtonManager::RemoveEscapeButonFunction("ClosePopUpMenuEsc*" + menu->name());
}

// The back key's way in: it gets the name after the "*" and goes through ClosePopUpMenu, which is
// what takes the entry off the stack.
void MenuManager::ClosePopUpMenuEsc(std::string menuName) {
  if (engine::GameObject* menu = engine::GameObject::Find(menuName)) ClosePopUpMenu(menu);
}

// Starts the Menu's close one frame later. Unlike ClosePopUpMenu it leaves the recorded name, the
// push cover and the back-key entry as they are.
engine::Routine MenuManager::HidePopUp(engine::GameObject* menu) {
  // Held as a handle because the pop-up may be destroyed during the wait; it then reads as null.
  engine::Handle<engine::GameObject> target(menu);
  co_await engine::NextFrame{};
  if (engine::GameObject* go = target.Get())
    if (Menu* m = go->GetComponent<Menu>()) m->CloseMenu();
}

// Finds the label by its path below this object. A missing label is logged and the caller goes on,
// so the message pop-up is still shown, with its earlier text if it has any.
void MenuManager::SetPopUpMessageText(const char* childPath, const std::string& text) {
  engine::GameObject* go = gameObject()->FindChild(childPath);
  engine::Text* label = go ? go->GetComponent<engine::Text>() : nullptr;
  if (!label) {
    engine::Log::Warning("MenuManager: no text at \"", childPath, "\"");
    return;
  }
  label->SetText(text);
}

void MenuManager::ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText) {
  SetPopUpMessageText(kMessageTitle, messageTitleText);
  SetPopUpMessageText(kMessageText, messageText);
  ShowPopUpMenu(gameObject()->FindChild(kPopUpMessage));
}

void MenuManager::ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText) {
  ShowPopUpMessage(dialogTitleText, dialogMessageText);
}

// Sets the title without showing anything. Call it before ShowPopUpMessageCustomMessageText, which
// sets the body and opens the pop-up.
void MenuManager::ShowPopUpMessageTitleText(std::string messageTitleText) {
  SetPopUpMessageText(kMessageTitle, messageTitleText);
}

void MenuManager::ShowPopUpDialogTitleText(std::string dialogTitleText) { SetPopUpMessageText(kMessageTitle, dialogTitleText); }

void MenuManager::ShowPopUpMessageCustomMessageText(std::string messageText) {
  SetPopUpMessageText(kMessageText, messageText);
  ShowPopUpMenu(gameObject()->FindChild(kPopUpMessage));
}

void MenuManager::ShowPopUpDialogCustomMessageText(std::string dialogMessageText) {
  ShowPopUpMessageCustomMessageText(std::move(dialogMessageText));
}

void MenuManager::ShowMessage(std::string message) { engine::Log::Info(message); }

void MenuManager::LoadScene(std::string levelName) {
  if (levelName.empty()) {
    engine::Log::Error("Can't load scene: Level name to set");
    return;
  }
  // Checked before the request so that an unknown name is reported here and the current scene
  // stays.
  if (!engine::SceneManager::SceneExists(levelName)) {
    engine::Log::Error("Can't load scene: Scene '", levelName, "' couldn't be loaded: no such scene in the content");
    return;
  }
  engine::SceneManager::LoadScene(levelName);
}

void MenuManager::LoadSceneAsync(std::string levelName) {
  if (levelName.empty()) {
    engine::Log::Error("Can't load scene: Level name to set");
    return;
  }
  if (!engine::SceneManager::SceneExists(levelName)) {
    engine::Log::Error("Can't load scene: Scene '", levelName, "' couldn't be loaded: no such scene in the content");
    return;
  }
  // The load starts right here; the routine only waits for its outcome in order to report a
  // failure.
  StartCoroutine(WatchAsyncLoad(levelName, engine::SceneManager::LoadSceneAsync(levelName)));
}

engine::Routine MenuManager::WatchAsyncLoad(std::string levelName, std::shared_ptr<engine::AsyncOperation> operation) {
  // A successful load replaces this scene and ends the routine with it; only a failure is
  // still here to see the result.
  auto loaded = [operation] { return !operation || operation->isDone(); };  // named: it owns a shared pointer
  co_await engine::WaitUntil{loaded};
  if (operation && operation->failed()) engine::Log::Error("Can't load scene: Scene '", levelName, "' couldn't be loaded: content faults");
}

void MenuManager::EnableObject(engine::GameObject* object) {
  if (object && !object->activeSelf()) object->SetActive(true);
}

void MenuManager::DisableObject(engine::GameObject* object) {
  if (object && object->activeSelf()) object->SetActive(false);
}

void MenuManager::btnClicked_PlaySound() { PlayClick(); }

// Widens the scenery on screens broader than 1.89 to 1. For example, 1920 by 1080 (1.78) changes
// nothing, 2160 by 1080 (2.0) applies the scales and positions, and 2340 by 1080 (2.17) also moves
// the garage's two arrow buttons by 40 units. Objects that are not found are skipped.
void MenuManager::FitWideScreen(const std::string& sceneName, float ratio) {
  if (ratio <= 1.89f) return;
  if (sceneName == "SelectCar") {
    SetScale("BGImage", {1.1f, 1, 1});
    SetScale("GarageDoor", {1.2f, 1.1f, 1});
    SetLocalX("Panel01", -1000);
    SetLocalX("Panel03", 1000);
    if (ratio > 2.1f) {
      MoveAnchoredX("btnNextCar", -40);
      MoveAnchoredX("btnPreviousCar", 40);
    }
  } else if (sceneName == "Gameplay") {
    SetScale("BGSalon", {1.2f, 1.1f, 1});
    SetLocalY("BGSalon", 146);
    SetScale("NextLevelPlatform", {1.2f, 1, 1});
    SetScale("platform", {1, 1.1f, 1});
    SetScale("FGSalon", {1.6f, 1.33f, 1});
    SetScale("BGGarageTop", {1.3f, 1.1f, 1});
    SetScale("BGGarage", {1.25f, 1, 1});
  }
}

void MenuManager::Start() {
  const std::string scene = ActiveSceneName();
  engine::Engine& e = engine::Engine::Current();
  // A height of 0 gives the ratio 0, which FitWideScreen treats as not wide. The casts keep the
  // fraction that integer division would drop.
  const float ratio = e.screenHeight() > 0 ? static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight()) : 0;
  FitWideScreen(scene, ratio);

  // The state outlives scenes, so a pop-up that was open when the last scene ended would still be
  // recorded and would hold back the offers below.
  state().activeMenu.clear();
  Push::PushController::SetCovered(false);

  if (scene == "MainScene") dailyaReward = gameObject()->FindChild("PopUps/DailyReward");

  for (const auto& h : disabledObjects)
    if (engine::GameObject* go = h.Get()) go->SetActive(false);

  // Taken on the first showing of the hub in a run; DelayStartMainScene clears the flag.
  if (scene == "MainScene" && state().bFirstLoadMainScene) {
    StartCoroutine(DelayStartMainScene());
    // The rating offer needs enough launches, a stored mark other than 1 and no rating known to
    // Config. With rateOfferFromStart at 3, a launch count of 2 makes no offer and 3 does.
    if (ratePopUp && engine::Settings::GetInt(kLaunchCountKey, 0) >= rateOfferFromStart &&
        engine::Settings::GetInt(kAlreadyRatedKey, 0) != 1 && !Config::sharedConfig().Rated())
      StartCoroutine(OfferRatePopUp());
  }

  // Not tied to the first load: each arrival at the hub may offer the reward, and OfferDailyReward
  // checks again after its delay.
  if (scene == "MainScene" && dailyaReward && DailyRewards::Offered()) StartCoroutine(OfferDailyReward());

  if (scene == "MainScene") {
    // Reached behind the curtain (from the car wash), the hub opens it like the other car-wash
    // scenes do; reached from the splash or the kids menu, the curtain is already open.
    if (LevelTransition* t = LevelTransition::Instance(); t && CurtainIsShut(*t)) t->ShowScene();
    AdsManager::InitBanner();
    AdsManager::InitNativeAds();
  } else if (scene == "SelectCar") {
    // Opened without asking for the curtain's state, unlike the hub above.
    if (LevelTransition* t = LevelTransition::Instance()) t->ShowScene();
    AdsManager::CloseBanner();
  } else if (scene == "Gameplay") {
    AdsManager::InitBanner();
  }
}

// Blocks input for the first kFirstLoadBlockSeconds of the hub's first showing.
engine::Routine MenuManager::DelayStartMainScene() {
  engine::CanvasGroup* blocker = Blocker();
  ApplyBlockAll(blocker, true);
  // Cleared before the wait, so leaving the hub early does not bring the first-load steps back on
  // the next visit.
  state().bFirstLoadMainScene = false;
  co_await engine::WaitForSeconds{kFirstLoadBlockSeconds};
  // The blocker is fetched again because the pointer from before the wait may no longer be valid.
  ApplyBlockAll(Blocker(), false);
}

engine::Routine MenuManager::OfferDailyReward() {
  co_await engine::WaitForSeconds{kDailyRewardDelay};
  // Read after the delay, since the pop-up may have gone in the meantime; without it or its
  // DailyRewards component the routine ends quietly.
  engine::GameObject* popUp = dailyaReward.Get();
  DailyRewards* rewards = popUp ? popUp->GetComponent<DailyRewards>() : nullptr;
  // Not over a pop-up the child opened meanwhile: the reward stays due for the next showing.
  if (!rewards || !state().activeMenu.empty()) co_return;
  if (rewards->TestDailyRewards()) rewards->ShowDailyReward();
}

engine::Routine MenuManager::OfferRatePopUp() {
  co_await engine::WaitForSeconds{rateOfferDelay};
  // Not over another pop-up the child opened meanwhile; the offer waits for the next run then.
  if (!state().activeMenu.empty() || !ratePopUp) co_return;
  // Marked when the offer is shown, whatever the answer, so Start does not offer it again. The
  // early return above leaves the mark unset, which is what lets a later run try again.
  engine::Settings::SetInt(kAlreadyRatedKey, 1);
  ShowPopUpMenu(ratePopUp.Get());
}

BRAMBLET_REGISTER(MenuManager, "MenuManager", engine::Component) {
  t.Field("currentPopUpMenu", &MenuManager::currentPopUpMenu);
  t.Field("disabledObjects", &MenuManager::disabledObjects);
  t.Field("ratePopUp", &MenuManager::ratePopUp);
  t.Field("dailyaReward", &MenuManager::dailyaReward);
  t.Field("BlockAll", &MenuManager::BlockAll);
  t.Field("rateOfferFromStart", &MenuManager::rateOfferFromStart);
  t.Field("rateOfferDelay", &MenuManager::rateOfferDelay);
  t.Method("ShowPopUpMenu", &MenuManager::ShowPopUpMenu);
  t.Method("ClosePopUpMenu", &MenuManager::ClosePopUpMenu);
  // This name must stay equal to the message that ShowPopUpMenu puts on the back-key stack,
  // because the entry is delivered by name.
  t.Method("ClosePopUpMenuEsc", &MenuManager::ClosePopUpMenuEsc);
  t.Method("HidePopUp", &MenuManager::HidePopUp);
  t.Method("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText);
  t.Method("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText);
  t.Method("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText);
  t.Method("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText);
  t.Method("ShowMessage", &MenuManager::ShowMessage);
  t.Method("LoadScene", &MenuManager::LoadScene);
  t.Method("LoadSceneAsync", &MenuManager::LoadSceneAsync);
  t.Method("EnableObject", &MenuManager::EnableObject);
  t.Method("DisableObject", &MenuManager::DisableObject);
  t.Method("btnClicked_PlaySound", &MenuManager::btnClicked_PlaySound);
  t.Method("DelayStartMainScene", &MenuManager::DelayStartMainScene);
  t.Method("OfferRatePopUp", &MenuManager::OfferRatePopUp);
  t.Method("OfferDailyReward", &MenuManager::OfferDailyReward);
}

}  // namespace bramblet
