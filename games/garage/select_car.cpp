/*
 * Greets the player with a blocked screen and a star count, then announces stars won in the wash.
 * TotalStars is taken to include CollectedStars already, so the labels begin at the difference and
 * the count-up adds the rest. CollectedStars carries the news between scenes: Start tests it, and
 * ShowCongratsPopup reads it again after its waits and clears it once the count has been handed to
 * Shop. Input stays blocked from Start until ReleaseBlock ends.
 */
#include "games/garage/select_car.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "kit/block_all.h"
#include "kit/game_data.h"
#include "kit/menu_manager.h"
#include "kit/pop_up_closing.h"
#include "kit/shop.h"
#include "kit/sound_manager.h"

namespace bramblet {

BRAMBLET_REGISTER(SelectCar, "SelectCar", engine::Component) {
  t.Field("PopUpSettings", &SelectCar::PopUpSettings);
  t.Field("PopUpCongrats", &SelectCar::PopUpCongrats);
  t.Field("txtCollectedStars", &SelectCar::txtCollectedStars);
  t.Field("menuManager", &SelectCar::menuManager);
  t.Field("txtDispalyStars", &SelectCar::txtDispalyStars);
  t.Field("BlockAll", &SelectCar::BlockAll);
  t.Method("btnBackClick", &SelectCar::btnBackClick);
  t.Method("btnSettingsClicked", &SelectCar::btnSettingsClicked);
  t.Method("ShowCongratsPopup", &SelectCar::ShowCongratsPopup);
  t.Method("btnCloseCongrats", &SelectCar::btnCloseCongrats);
}

namespace {
void Click() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
}
}  // namespace

void SelectCar::Start() {
  GameData* data = GameData::Current();
  if (data) {
    data->tutorial.bPause = false;
    data->tutorial.tutorialState = "select_car";
  }
  if (Shop* shop = Shop::Instance()) shop->txtDispalyStars = txtDispalyStars;
  // A group set in the scene file wins; the lookup by name runs just when the handle is empty.
  if (!BlockAll) BlockAll = FindBlockAll("BlockAll");
  ApplyBlockAll(BlockAll.Get(), true);
  StartCoroutine(ReleaseBlock(kStartBlock));
  const int total = data ? data->TotalStars : 0;
  const int collected = data ? data->CollectedStars : 0;
  // With a total of 25 and 5 just collected the labels open at 20; with nothing collected they
  // show 25 at once.
  const int shown = collected > 0 ? total - collected : total;
  for (auto& h : txtDispalyStars)
    if (engine::Text* t = h.Get()) t->SetText(std::to_string(shown));
  if (collected > 0) StartCoroutine(ShowCongratsPopup());
}

engine::Routine SelectCar::ReleaseBlock(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  ApplyBlockAll(BlockAll.Get(), false);
}

void SelectCar::btnBackClick() {
  Click();
  // No release is started here, so the block stays on until the scene is replaced.
  ApplyBlockAll(BlockAll.Get(), true);
  if (GameData* d = GameData::Current()) d->IncrementHomeButtonClickedCount();
  engine::SceneManager::LoadScene("MainScene");
}

void SelectCar::btnSettingsClicked() {
  Click();
  if (MenuManager* m = menuManager.Get()) m->ShowPopUpMenu(PopUpSettings.Get());
}

void SelectCar::btnCloseCongrats() {
  Click();
  ClosePopUp(PopUpCongrats.Get());
}

engine::Routine SelectCar::ShowCongratsPopup() {
  co_await engine::WaitForSeconds{kCongratsDelay};
  GameData* data = GameData::Current();
  const int collected = data ? data->CollectedStars : 0;
  if (MenuManager* m = menuManager.Get(); m && PopUpCongrats) m->ShowPopUpMenu(PopUpCongrats.Get());
  if (engine::Text* t = txtCollectedStars.Get()) t->SetText("YOU HAVE WON\n" + std::to_string(collected) + " STARS!");
  co_await engine::WaitForSeconds{kCountDelay};
  // Fetched again instead of kept across the wait, because the object may have changed while the
  // routine was suspended.
  data = GameData::Current();
  Shop* shop = Shop::Instance();
  if (data && shop && !txtDispalyStars.empty()) {
    shop->txtFields = {txtDispalyStars.front()};
    // With 25 in total and 5 collected this passes 20 and 5, matching the number Start put on the
    // labels.
    shop->AnimiranjeDodavanjaVrednosti(data->TotalStars - data->CollectedStars, data->CollectedStars, "");
  }
  // Cleared even when the shop or the labels are missing; otherwise the next visit would announce
  // the same stars again.
  if (data) data->CollectedStars = 0;
}

}  // namespace bramblet
