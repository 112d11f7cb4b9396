/*
 * Turns the flags and position left by a board into a short sparkle and, once the picture is
 * complete, a delayed change of scene.
 */
#include "games/puzzles/board_page.h"

#include "engine/core/scene_manager.h"
#include "kit/tessera_audio_clips.h"

namespace Tessera {

void BoardPage::PlayBoardEvents(engine::GameObject* sparkle, float finishDelay) {
  if (isPartFish) {
    // Cleared before the effects start, so a call on the next frame does not repeat them.
    isPartFish = false;
    if (sparkle) {
      sparkle->transform()->SetPosition({position.x + 80, position.y + 90, position.z});
      sparkle->SetActive(true);
      StartCoroutine(HideSparkleLater(sparkle));
    }
    if (AudioClips* clips = AudioClips::Instance()) clips->JigsawSFX("sparkle");
  }
  if (isFinish) {
    isFinish = false;
    StartCoroutine(FinishLater(finishDelay));
  }
}

engine::Routine BoardPage::HideSparkleLater(engine::Handle<engine::GameObject> sparkle) {
  co_await engine::WaitForSeconds{0.3f};
  // The handle is resolved only after the wait, as the sparkle may have been destroyed meanwhile.
  if (engine::GameObject* go = sparkle.Get()) go->SetActive(false);
}

engine::Routine BoardPage::FinishLater(float delay) {
  co_await engine::WaitForSeconds{delay};
  if (AudioClips* clips = AudioClips::Instance()) clips->PlayFinishSFX();
  engine::SceneManager::LoadScene("Vectory");
}

}  // namespace Tessera
