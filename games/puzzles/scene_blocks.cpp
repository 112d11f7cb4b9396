/*
 * Deals a cake's pieces block by block, snaps dropped pieces into matching slots and opens the
 * next block once the current one is filled. Progress is shared through three numbers: blocks is
 * the index of the current block, currentBlocks the running total of pieces up to its end, and
 * colorIndex its first piece. OnRelease records a hit in partList (piece names) and partContainer
 * (slot names). CheckFinish then compares the size of partList with currentBlocks and either deals
 * again through InitPartsCakeBlock or marks the page finished.
 */
#include "games/puzzles/scene_blocks.h"

#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "games/puzzles/board_page.h"
#include "games/puzzles/board_rules.h"
#include "kit/tessera_audio_clips.h"

namespace Tessera {

void SceneBlocks::Start() {
  Instance = this;
  PuzzleModule::Instance = this;
  partList.clear();
  partContainer.clear();
  mode_ = GameMode::CakeMode;
  CollectParts();
  for (int i = 0; i < nParts; ++i) SetPieceShown(i, false);
  currentBlocks = BlockSize(blocksArray, 0, nParts);
  ReadTrayPoints();
}

// A tray object that is not found leaves its point at the value read before.
void SceneBlocks::ReadTrayPoints() {
  if (engine::GameObject* m = engine::GameObject::Find("model")) modelPotion = m->transform()->position();
  if (engine::GameObject* m = engine::GameObject::Find("model1")) modelPotion1 = m->transform()->position();
}

void SceneBlocks::ShowCakeSilhouette(const std::string& pieceName, bool shown) {
  BoardPage* page = BoardPage::Current();
  engine::GameObject* s = page ? page->FindSilhouette("character" + std::string(NameEnding(pieceName, 4))) : nullptr;
  if (!s) return;
  s->SetActive(shown);
  if (auto* c = s->GetComponent<engine::Collider2D>()) c->SetEnabled(shown);
  if (auto* r = s->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(shown);
}

// The first piece of the block is the number of pieces already placed, so partList must be up to
// date before this runs. With 2 placed, colorIndex is 2 and the block starts at Parts[2].
void SceneBlocks::InitPartsCakeBlock() {
  ReadTrayPoints();
  colorIndex = static_cast<int>(partList.size());
  const int size = BlockSize(blocksArray, blocks, nParts - colorIndex);
  PartsInitPostions.assign(size, {});
  PartsInitScales.assign(size, {});
  PartsInitRotations.assign(size, 0);
  for (int i = 0; i < size; ++i) {
    engine::SpriteRenderer* p = Parts[colorIndex + i].Get();
    if (!p) continue;
    SetPieceShown(colorIndex + i, true);
    engine::Transform* t = p->transform();
    // A tween still running on the piece would pull it away from the tray pose set below.
    engine::Tween::Kill(t->gameObject());
    const engine::Vector3 at = i == 0 ? modelPotion : modelPotion1;
    if (i > 0 && p->sprite) engine::Log::Info("height=", p->sprite->authoredSize.y);
    // Only x and y come from the tray point; the piece keeps its own depth.
    t->SetPosition({at.x, at.y, t->position().z});
    t->SetLocalScale({120, 120, 1});
    PartsInitPostions[i] = t->position();
    PartsInitRotations[i] = t->localRotation();
    PartsInitScales[i] = t->localScale();
  }
}

void SceneBlocks::OnPress(int index) {
  PuzzleModule::OnPress(index);
  SetSorting(index, 100);
}

// Closes the gap in the tray: the k-th piece of the block still unplaced glides to tray position
// k. When the first of two pieces is placed, the second moves from position 1 to position 0.
void SceneBlocks::RepackCake() {
  int k = 0;
  for (int i = colorIndex; i < currentBlocks && i < nParts; ++i) {
    if (!Parts[i] || IsPlaced(Parts[i]->gameObject()->name())) continue;
    if (k < static_cast<int>(PartsInitPostions.size()))
      engine::Tween::Move(Parts[i]->transform(), PartsInitPostions[k], 0.5f).ReplaceRunning();
    ++k;
  }
}

void SceneBlocks::OnRelease(engine::Vector3 pointer) {
  const int index = DragingPartIndex;
  if (index < 0 || index >= nParts || !Parts[index]) return;
  engine::Transform* t = Parts[index]->transform();
  const engine::Vector3 at = t->position();
  const std::string name = Parts[index]->gameObject()->name();

  // One candidate per part, with an empty name for a missing one, keeps the slot number equal to
  // the part index, so it can also index PartsScales and PartsRotations.
  std::vector<SlotCandidate> slots;
  slots.reserve(nParts);
  for (int i = 0; i < nParts; ++i) slots.push_back({Parts[i] ? Parts[i]->gameObject()->name() : std::string(), PartsPositions[i]});
  const int slot = NearestFreeSlot(slots, name, at, tolerance, partContainer);
  // Whether a matching slot was in reach but already filled (the drop fails either way).
  isPlace = false;
  if (slot < 0)
    for (const SlotCandidate& s : slots)
      if (NameEnding(s.name, 2) == NameEnding(name, 2) && WithinSnap(at, s.home, tolerance)) isPlace = true;

  if (slot >= 0) {
    const engine::Vector3 home = slots[slot].home;
    if (BoardPage* page = BoardPage::Current()) {
      page->position = home;
      page->isPartFish = true;
    }
    // The piece takes the pose of the slot it landed in, which may belong to another piece of the
    // same kind.
    engine::Tween::Kill(t->gameObject());
    t->SetPosition(home);
    t->SetLocalScale(PartsScales[slot]);
    t->SetLocalRotation(PartsRotations[slot]);
    engine::Log::Info("放置", index, "到位置(x", pointer.x, ",y", pointer.y, ")");
    if (AudioClips* clips = AudioClips::Instance()) clips->JigsawSFX("playJigsaw");
    Parts[index]->dropShadow = false;
    partList.push_back(name);
    partContainer.push_back(slots[slot].name);
    // Resting pieces sort at 20 and a pressed one at 100; a placed one lands in between by slot.
    // With currentBlocks 2 and slot 1 it gets 23.
    SetSorting(index, currentBlocks + slot + 20);
    RepackCake();
    // The silhouette goes by the slot's name, not the piece's: "part0102" dropped in the slot of
    // "part0202" hides "character0202".
    ShowCakeSilhouette(slots[slot].name, false);
    return;
  }
  LogMiss(index, at, PartsPositions[index]);
  RepackCake();
  TweenToTray(index, index - colorIndex);
  SetSorting(index, 20);
}

void SceneBlocks::CheckFinish() {
  const int placed = static_cast<int>(partList.size());
  // The nParts test keeps an empty board, where 0 equals 0, from counting as finished.
  if (placed != currentBlocks || nParts == 0) return;
  if (placed >= nParts) {
    if (BoardPage* page = BoardPage::Current()) {
      // The page is told once per game; finished_ stays set until Retry clears it.
      if (!finished_) page->isFinish = true;
      finished_ = true;
    }
    return;
  }
  // If 2 pieces are placed and the next block holds 2, currentBlocks becomes 4 and the silhouettes
  // of parts 2 and 3 appear. Further calls return early until 4 are placed.
  ++blocks;
  currentBlocks += BlockSize(blocksArray, blocks, nParts - currentBlocks);
  for (int k = placed; k < currentBlocks; ++k)
    if (Parts[k]) ShowCakeSilhouette(Parts[k]->gameObject()->name(), true);
  InitPartsCakeBlock();
}

// The lists and blocks are cleared before the deal at the end, because InitPartsCakeBlock works
// out its start and block size from them. Only the first block's silhouettes come back.
void SceneBlocks::Retry() {
  isDraging = false;
  DragingPart = {};
  lastTouchCount = 0;
  finished_ = false;
  partList.clear();
  partContainer.clear();
  blocks = 0;
  currentBlocks = BlockSize(blocksArray, 0, nParts);
  for (int i = 0; i < nParts; ++i) {
    if (!Parts[i]) continue;
    engine::Tween::Kill(Parts[i]->gameObject());
    SetPieceShown(i, false);
    SetSorting(i, 20);
    ShowCakeSilhouette(Parts[i]->gameObject()->name(), i < currentBlocks);
  }
  InitPartsCakeBlock();
}

// Only the tray positions are read again; pieces already placed are skipped by RepackCake and stay
// put.
void SceneBlocks::Relayout() {
  ReadTrayPoints();
  for (int a = 0; a < static_cast<int>(PartsInitPostions.size()); ++a)
    PartsInitPostions[a] = a == 0 ? modelPotion : modelPotion1;
  RepackCake();
}

void SceneBlocks::OnDestroy() {
  // Clears the handle only while it still points here, so a board that has taken over keeps its
  // registration.
  if (Instance.Get() == this) Instance = {};
  PuzzleModule::OnDestroy();
}

BRAMBLET_REGISTER(SceneBlocks, "Tessera.SceneBlocks", PuzzleModule) {
  t.Field("xfactor", &SceneBlocks::xfactor);
  t.Field("yfactor", &SceneBlocks::yfactor);
  t.Field("distance", &SceneBlocks::distance);
  t.Method("InitPartsCakeBlock", &SceneBlocks::InitPartsCakeBlock);
}

}  // namespace Tessera
