/*
 * Runs the drag-and-snap play of a picture board. Start records where the pieces stand but deals
 * no tray; Retry does that and relies on the pieces Start collected. Update turns the pointer into
 * press, drag and release, and a release either snaps the piece home or sends it back to the tray.
 * partList, the names of the placed pieces, is the shared record of progress: repacking skips what
 * it holds, and its size decides when the next block appears and when the picture is finished.
 */
#include "games/puzzles/puzzle_module.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "games/puzzles/board_page.h"
#include "games/puzzles/board_rules.h"
#include "engine/core/random.h"
#include "kit/tessera_audio_clips.h"

namespace Tessera {

namespace {

constexpr float kMinTrayPiece = 170;  // world units: the longer side of a tray piece, for small fingers

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

void SetColliderEnabled(engine::GameObject* go, bool on) {
  if (!go) return;
  if (auto* collider = go->GetComponent<engine::Collider2D>()) collider->SetEnabled(on);
}

}  // namespace

void PuzzleModule::Start() {
  Instance() = this;
  partList.clear();
  mode_ = Config::sharedConfig().GameMode;
  CollectParts();
  if (mode_ == GameMode::ColorBlock) {
    // Hidden until InitPartsColorBlock shows the pieces of its block.
    for (int i = 0; i < nParts; ++i) SetPieceShown(i, false);
    currentBlocks = BlockSize(blocksArray, 0, nParts);
  }
}

// Must run while the pieces still stand where they were authored, since the positions read here
// become the snap targets. Positions are world values, scales and rotations local ones. The three
// home lists share their index with Parts.
void PuzzleModule::CollectParts() {
  Parts.clear();
  for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (StartsWith(r->gameObject()->name(), "part")) Parts.push_back(r);
  nParts = static_cast<int>(Parts.size());
  PartsPositions.clear();
  PartsScales.clear();
  PartsRotations.clear();
  for (auto& part : Parts) {
    engine::Transform* t = part->transform();
    PartsPositions.push_back(t->position());
    PartsScales.push_back(t->localScale());
    PartsRotations.push_back(t->localRotation());
  }
  engine::Engine& e = engine::Engine::Current();
  // Update compares against this size to notice a resized window.
  screenW_ = e.screenWidth();
  screenH_ = e.screenHeight();
}

bool PuzzleModule::IsPlaced(const std::string& name) const {
  return std::find(partList.begin(), partList.end(), name) != partList.end();
}

void PuzzleModule::SetPieceShown(int index, bool shown) {
  if (index < 0 || index >= nParts || !Parts[index]) return;
  engine::SpriteRenderer* r = Parts[index].Get();
  r->SetEnabled(shown);
  // The collider follows the picture, so a hidden piece cannot be picked up.
  SetColliderEnabled(r->gameObject(), shown);
  for (engine::Transform* child : r->transform()->children())
    if (auto* shadow = child->gameObject()->GetComponent<engine::SpriteRenderer>()) shadow->SetEnabled(shown);
}

void PuzzleModule::SetSorting(int index, int order) {
  if (index < 0 || index >= nParts || !Parts[index]) return;
  // Child sprites sit one order below their piece: a piece lifted to 50 has its shadow at 49.
  Parts[index]->sortingOrder = order;
  for (engine::Transform* child : Parts[index]->transform()->children())
    if (auto* shadow = child->gameObject()->GetComponent<engine::SpriteRenderer>()) shadow->sortingOrder = order - 1;
}

// Silhouette numbers are one-based while piece indices start at 0, so callers with an index pass
// index + 1.
void PuzzleModule::ShowSilhouette(int number, int sortingOrder, bool shown) {
  BoardPage* page = BoardPage::Current();
  engine::GameObject* s = page ? page->FindSilhouette("character" + std::to_string(number)) : nullptr;
  if (!s) return;  // already gone
  s->SetActive(shown);
  SetColliderEnabled(s, shown);
  if (auto* r = s->GetComponent<engine::SpriteRenderer>()) {
    r->SetEnabled(shown);
    r->sortingOrder = sortingOrder;
  }
}

engine::Vector3 PuzzleModule::TrayOrigin() const {
  // A missing scene object leaves its coordinate at 0.
  engine::GameObject* selectBg = engine::GameObject::Find("selectBg");
  engine::GameObject* back = engine::GameObject::Find("back");
  return {selectBg ? selectBg->transform()->position().x : 0.0f, back ? back->transform()->position().y : 0.0f, 0};
}

engine::Vector3 PuzzleModule::WorldPoint(engine::Vector2 screen) const {
  engine::Camera* cam = engine::Camera::main();
  // Without a main camera the screen point itself serves as the world point.
  if (!cam) return {screen.x, screen.y, 0};
  engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y, 0};
}

void PuzzleModule::InitPartsColorBlock() {
  // A new block is dealt only when the ones before it are fully placed, so the number of placed
  // pieces is also the index of the block's first piece. After Retry has emptied partList it is 0.
  colorIndex = static_cast<int>(partList.size());
  const int size = BlockSize(blocksArray, blocks, nParts - colorIndex);
  if (blocks >= 0 && blocks < static_cast<int>(blocksArray.size())) blocksArray[blocks] = size;
  PartsInitPostions.assign(size, {});
  PartsInitScales.assign(size, {});
  PartsInitRotations.assign(size, 0);
  const Config& config = Config::sharedConfig();
  const engine::Vector3 origin = TrayOrigin();
  engine::Vector3 previous;
  for (int a = 0; a < size; ++a) {
    const int i = colorIndex + a;
    engine::SpriteRenderer* p = Parts[i].Get();
    if (!p || !p->sprite) continue;
    engine::Transform* t = p->transform();
    const engine::Vector2 authored = p->sprite->authoredSize;
    const float rot = t->localRotation();
    // A piece on its side is as wide on screen as its picture is high, so the tray scale is chosen
    // from the other dimension.
    const bool turned = rot == 90.0f || rot == -90.0f || rot == 270.0f;
    const float w = turned ? authored.y : authored.x;
    float c = ColorBlockTrayScale(config.CurrentTheme, config.CurrentLevel, w);
    // Never smaller than a child's finger can hold.
    const float longest = std::max(authored.x, authored.y);
    // Raises the scale until the longer side reaches kMinTrayPiece, but raises it no further than
    // 100: a side of 340 gets at least 50, while a side of 100 would need 170 and gets 100.
    if (longest > 0) c = std::max(c, std::min(100.0f, 100.0f * kMinTrayPiece / longest));
    SetPieceShown(i, true);
    const engine::Vector3 at = a == 0 ? engine::Vector3{origin.x, origin.y - 200, 0}
                                      : engine::Vector3{previous.x, previous.y - 500, 0};
    // A tween still running would go on moving the piece after it is placed below.
    engine::Tween::Kill(t->gameObject());
    t->SetPosition({at.x, at.y, t->position().z});
    t->SetLocalScale({c, c, 1});
    previous = at;
    PartsInitPostions[a] = t->position();
    PartsInitRotations[a] = rot;
    PartsInitScales[a] = t->localScale();
  }
}

void PuzzleModule::InitPartsClassicBlock() {
  partList.clear();
  PartsInitPostions.assign(nParts, {});
  PartsInitScales.assign(nParts, {});
  PartsInitRotations.assign(nParts, 0);
  randomOrder.resize(nParts);
  // Each piece draws a random key, and sorting by the keys shuffles the order. Equal keys keep
  // their order, because only a strictly smaller key moves back.
  std::vector<int> keys(nParts);
  for (int i = 0; i < nParts; ++i) {
    randomOrder[i] = i;
    keys[i] = engine::Random::Range(1, 10000);
  }
  // Descending bubble sort of the keys, carrying the order along.
  for (int a = 0; a < nParts; ++a)
    for (int b = 0; b + 1 < nParts - a; ++b)
      if (keys[b] < keys[b + 1]) {
        std::swap(keys[b], keys[b + 1]);
        std::swap(randomOrder[b], randomOrder[b + 1]);
      }
  // s is the tray scale and g the gap between pieces; counts other than 16, 9 and 6 keep 40 and
  // 70.
  float s = 40, g = 70;
  if (nParts == 16) s = 99.0099f, g = 200;
  else if (nParts == 9) s = 66.666664f, g = 150;
  else if (nParts == 6) s = 50, g = 70;
  const engine::Vector3 origin = TrayOrigin();
  engine::Vector3 previous;
  for (int k = 0; k < nParts; ++k) {
    const int i = randomOrder[k];
    engine::SpriteRenderer* p = Parts[i].Get();
    if (!p) continue;
    engine::Transform* t = p->transform();
    const float texH = p->sprite ? p->sprite->rect().height : 0;
    // Each later piece goes down by its own sprite height plus the gap: with 6 pieces and a sprite
    // 100 high, the step is 170.
    const engine::Vector3 at = k == 0 ? engine::Vector3{origin.x - 80, origin.y - 220, 0}
                                      : engine::Vector3{previous.x, previous.y - texH - g, 0};
    engine::Tween::Kill(t->gameObject());
    SetPieceShown(i, true);
    SetSorting(i, 20);
    t->SetPosition({at.x, at.y, t->position().z});
    t->SetLocalScale({s, s, 1});
    previous = at;
    // Stored under the piece's index, not its place in the column, so the k-th place from the top
    // is PartsInitPostions[randomOrder[k]]. RepackClassic and Relayout depend on this.
    PartsInitPostions[i] = t->position();
    PartsInitRotations[i] = t->localRotation();
    PartsInitScales[i] = t->localScale();
  }
}

void PuzzleModule::Retry() {
  isDraging = false;
  DragingPart = {};
  lastTouchCount = 0;
  // Lets CheckFinish report to the page again for the new round.
  finished_ = false;
  if (mode_ == GameMode::Classic) {
    InitPartsClassicBlock();
    return;
  }
  // A fresh start: nothing placed, the first block with its silhouettes.
  partList.clear();
  blocks = 0;
  // Needed before the loop, which uses it to decide which silhouettes show.
  currentBlocks = BlockSize(blocksArray, 0, nParts);
  for (int i = 0; i < nParts; ++i) {
    if (Parts[i]) engine::Tween::Kill(Parts[i]->gameObject());
    SetPieceShown(i, false);
    SetSorting(i, 20);
    ShowSilhouette(i + 1, i + 20, i < currentBlocks);
  }
  // Comes after the loop, which hides every piece; this shows the first block again.
  InitPartsColorBlock();
}

void PuzzleModule::GoBack() {
  lastTouchCount = 0;
  if (AudioClips* clips = AudioClips::Instance()) clips->PlayPoppingBubbleSFX();
  engine::SceneManager::LoadScene("LevelSelect");
}

bool PuzzleModule::PointerNow(engine::Vector2& at, int& count, bool& finger) {
  // Fingers first; a finger lifted this frame no longer counts, so its lift is the release. While
  // fingers are reported the mouse (which mirrors the lead finger) is not read.
  finger = engine::Input::touchCount() > 0;
  if (finger) {
    count = 0;
    for (const engine::Touch& t : engine::Input::touches()) {
      if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
      if (count++ == 0) at = t.position;
    }
    // When every reported finger has lifted, count is 0 and `at` keeps the caller's value.
    return count > 0;
  }
  if (engine::Input::GetMouseButton(0)) {
    at = engine::Input::mousePosition();
    count = 1;
    return true;
  }
  count = 0;
  return false;
}

void PuzzleModule::Update() {
  engine::Engine& e = engine::Engine::Current();
  if (e.screenWidth() != screenW_ || e.screenHeight() != screenH_) {
    screenW_ = e.screenWidth();
    screenH_ = e.screenHeight();
    Relayout();
  }
  const bool back = engine::Input::GetKey(engine::KeyCode::Escape);
  // Only the frame of the fresh press is skipped. lastTouchCount is left alone, so a drag under
  // way goes on in the next frame, even with the key still held.
  if (back && !lastBackKey) {
    lastBackKey = true;
    return;
  }
  lastBackKey = back;

  engine::Vector2 screen;
  int count = 0;
  bool finger = false;
  const bool present = PointerNow(screen, count, finger);
  if (present) lastPointer_ = screen;
  // lastTouchCount is the previous frame's count. A pointer now and none before is a press, a
  // pointer in both frames is a drag, and none now after one before is a release.
  if (present && lastTouchCount == 0) {
    const engine::Vector3 world = WorldPoint(screen);
    std::vector<engine::Collider2D*> hits = engine::Physics2D::OverlapPointAll({world.x, world.y});
    for (engine::Collider2D* hit : hits) {
      const std::string& name = hit->gameObject()->name();
      if (!StartsWith(name, "part")) continue;
      if (IsPlaced(name)) return;  // placed pieces never lift again; the next frame is a press again
      if (isDraging) break;
      for (int i = 0; i < nParts; ++i)
        if (Parts[i] && Parts[i]->gameObject() == hit->gameObject()) {
          OnPress(i);
          break;
        }
      break;
    }
  } else if (present && lastTouchCount > 0 && isDraging && DragingPart) {
    // The offset is taken off in screen pixels, before the conversion to world units: a finger at
    // x = 800 puts the piece under x = 550.
    const engine::Vector3 w = WorldPoint({screen.x - (finger ? kFingerOffset : 0.0f), screen.y});
    engine::Transform* t = DragingPart->transform();
    t->SetPosition({w.x, w.y, t->position().z});
  } else if (!present && lastTouchCount > 0 && isDraging) {
    lastTouchCount = 0;
    isDraging = false;
    // No pointer exists in the release frame, so the last point seen stands in. DragingPart is
    // cleared afterwards, while OnRelease works from DragingPartIndex.
    OnRelease({lastPointer_.x, lastPointer_.y, 0});
    DragingPart = {};
  }
  lastTouchCount = count;
  // Runs after the release, so a piece that snaps can finish its block or the picture in the same
  // frame.
  CheckFinish();
}

void PuzzleModule::OnPress(int index) {
  isDraging = true;
  DragingPartIndex = index;
  DragingPart = Parts[index];
  engine::Transform* t = Parts[index]->transform();
  // Has to come before the two new tweens, which bring the piece to its home scale and rotation
  // while Update moves it with the pointer.
  engine::Tween::Kill(t->gameObject());  // a tray move in flight must not pull it from the finger
  engine::Tween::Scale(t, PartsScales[index], 0.3f);
  engine::Tween::RotateLocal(t, PartsRotations[index], 0.5f);
  // Above the tray pieces, which are at 20.
  SetSorting(index, 50);
  // A lifted piece casts a shadow (classic pieces always do).
  Parts[index]->dropShadow = true;
  if (mode_ != GameMode::Classic) Parts[index]->shadowOffset = {8, -24};
}

void PuzzleModule::Snap(int index, engine::Vector3 home, engine::Vector3 pointer) {
  engine::SpriteRenderer* p = Parts[index].Get();
  // Recorded before OnRelease repacks the tray, so the repack leaves this piece at its home.
  partList.push_back(p->gameObject()->name());
  if (BoardPage* page = BoardPage::Current()) page->position = home;
  engine::Transform* t = p->transform();
  // The scale and rotation tweens from OnPress last up to half a second. After a quick drop they
  // would still be running and would overwrite the final pose set below.
  engine::Tween::Kill(t->gameObject());
  t->SetPosition(home);
  t->SetLocalScale(PartsScales[index]);
  t->SetLocalRotation(PartsRotations[index]);
  engine::Log::Info("放置", index, "到位置(x", pointer.x, ",y", pointer.y, ")");
  SetSorting(index, 20);
  p->dropShadow = mode_ == GameMode::Classic;  // a colour-block picture lies flat once complete
  if (AudioClips* clips = AudioClips::Instance()) clips->JigsawSFX("playJigsaw");
}

void PuzzleModule::LogMiss(int index, engine::Vector3 at, engine::Vector3 home) {
  engine::Log::Info("放置", index, "失败，回到原位, (", at.x, ",", at.y, ") -> (", home.x, ",", home.y, ");");
  if (AudioClips* clips = AudioClips::Instance()) clips->JigsawSFX("pieceReturn");
}

// Restores only scale and rotation; the repack that runs just before it moves the piece. The slot
// is the piece's index in classic mode and its place within the block in colour-block mode.
void PuzzleModule::TweenToTray(int piece, int slot) {
  if (slot < 0 || slot >= static_cast<int>(PartsInitScales.size()) || !Parts[piece]) return;
  engine::Transform* t = Parts[piece]->transform();
  engine::Tween::Scale(t, PartsInitScales[slot], 0.5f).ReplaceRunning();
  engine::Tween::RotateLocal(t, PartsInitRotations[slot], 0.5f).ReplaceRunning();
}

void PuzzleModule::OnRelease(engine::Vector3 pointer) {
  const int index = DragingPartIndex;
  if (index < 0 || index >= nParts || !Parts[index]) return;
  engine::Transform* t = Parts[index]->transform();
  // The piece's own position decides the snap, not the pointer, which only reaches the log. Under
  // a finger the two are 250 pixels apart.
  const engine::Vector3 at = t->position();
  const engine::Vector3 home = PartsPositions[index];
  // The axes are judged apart: with a tolerance of 150, a piece 100 off in x and 120 off in y
  // snaps, although its straight distance is about 156.
  if (WithinSnap(at, home, tolerance)) {
    Snap(index, home, pointer);
    if (mode_ == GameMode::Classic) {
      RepackClassic();
    } else if (mode_ == GameMode::ColorBlock) {
      // Replaces the 20 set by Snap so that later blocks lie over earlier ones: piece 1 gets 23
      // while 2 pieces are revealed, piece 2 gets 26 once there are 4.
      SetSorting(index, currentBlocks + index + 20);
      RepackBlock();
      const std::string& name = Parts[index]->gameObject()->name();
      // The digits after "part" name the silhouette to hide, so part3 hides character3. std::stoi
      // throws if no number follows the prefix.
      ShowSilhouette(std::stoi(name.substr(4)), 0, false);
    }
    if (BoardPage* page = BoardPage::Current()) page->isPartFish = true;
    return;
  }
  LogMiss(index, at, home);
  if (mode_ == GameMode::Classic) {
    // The missed piece is not in partList, so the repack flies it back together with the others.
    RepackClassic();
    TweenToTray(index, index);
  } else if (mode_ == GameMode::ColorBlock) {
    RepackBlock();
    // With colorIndex 2, piece 3 takes the scale and rotation of slot 1.
    TweenToTray(index, index - colorIndex);
  }
  SetSorting(index, 20);
}

// Closes the gaps from the top of the column, keeping the shuffled order. With randomOrder {2, 0,
// 1} and piece 2 placed, piece 0 moves to the place first dealt to piece 2, and piece 1 to the
// place of piece 0.
void PuzzleModule::RepackClassic() {
  int k = 0;
  for (int j = 0; j < static_cast<int>(randomOrder.size()); ++j) {
    const int i = randomOrder[j];
    if (!Parts[i] || IsPlaced(Parts[i]->gameObject()->name())) continue;
    const int slot = randomOrder[k++];
    engine::Tween::Move(Parts[i]->transform(), PartsInitPostions[slot], 0.5f).ReplaceRunning();
  }
}

// Moves the block's unplaced pieces up into its first slots. With colorIndex 2, currentBlocks 4
// and piece 2 placed, piece 3 goes to slot 0.
void PuzzleModule::RepackBlock() {
  int k = 0;
  for (int i = colorIndex; i < currentBlocks && i < nParts; ++i) {
    if (!Parts[i] || IsPlaced(Parts[i]->gameObject()->name())) continue;
    if (k < static_cast<int>(PartsInitPostions.size()))
      engine::Tween::Move(Parts[i]->transform(), PartsInitPostions[k], 0.5f).ReplaceRunning();
    ++k;
  }
}

void PuzzleModule::Relayout() {
  if (mode_ == GameMode::ColorBlock) {
    const int placed = static_cast<int>(partList.size());
    // Nothing to lay out: no pieces, all of them placed, or no tray dealt yet.
    if (nParts == 0 || placed >= nParts || PartsInitPostions.empty()) return;
    const engine::Vector3 origin = TrayOrigin();
    // The same column InitPartsColorBlock deals, with slot 0 at 200 below the origin and slot 1 at
    // 700. Change the two together.
    for (int a = 0; a < static_cast<int>(PartsInitPostions.size()); ++a)
      PartsInitPostions[a] = {origin.x, origin.y - 200 - 500.0f * a, PartsInitPostions[a].z};
    RepackBlock();
  } else if (mode_ == GameMode::Classic && !randomOrder.empty()) {
    const engine::Vector3 origin = TrayOrigin();
    const engine::Vector3 first = PartsInitPostions[randomOrder[0]];
    // Shifts the whole column by one offset, so the uneven gaps between the pieces stay as dealt.
    const engine::Vector3 shift{origin.x - 80 - first.x, origin.y - 220 - first.y, 0};
    for (engine::Vector3& p : PartsInitPostions) p = {p.x + shift.x, p.y + shift.y, p.z};
    RepackClassic();
  }
}

void PuzzleModule::CheckFinish() {
  const int placed = static_cast<int>(partList.size());
  if (mode_ == GameMode::Classic) {
    if (nParts > 0 && placed == nParts)
      if (BoardPage* page = BoardPage::Current()) {
        // Update calls this every frame, so finished_ keeps the page from being told again. It is
        // set only when a page was found; without one, the next frame tries again.
        if (!finished_) page->isFinish = true;
        finished_ = true;
      }
    return;
  }
  // Goes on only when all revealed pieces are placed.
  if (mode_ != GameMode::ColorBlock || placed != currentBlocks || nParts == 0) return;
  if (placed >= nParts) {
    if (BoardPage* page = BoardPage::Current()) {
      if (!finished_) page->isFinish = true;
      finished_ = true;
    }
    return;
  }
  // The next block. blocks must advance before InitPartsColorBlock, which reads its size through
  // it, and currentBlocks must grow before the silhouette loop. If a block of 2 follows the first
  // 2, currentBlocks becomes 4 and character3 and character4 appear at orders 26 and 27.
  ++blocks;
  const int size = BlockSize(blocksArray, blocks, nParts - currentBlocks);
  if (blocks < static_cast<int>(blocksArray.size())) blocksArray[blocks] = size;
  currentBlocks += size;
  for (int k = placed; k < currentBlocks; ++k) ShowSilhouette(k + 1, k + currentBlocks + 20, true);
  InitPartsColorBlock();
}

void PuzzleModule::OnDestroy() {
  // A board started later has already replaced the handle and must keep it.
  if (Instance().Get() == this) Instance() = {};
}

BRAMBLET_REGISTER(PuzzleModule, "Tessera.PuzzleModule", engine::Component) {
  t.Field("tolerance", &PuzzleModule::tolerance);
  t.Field("blocksArray", &PuzzleModule::blocksArray);
  t.Field("currentBlocks", &PuzzleModule::currentBlocks);
  t.Method("Retry", &PuzzleModule::Retry);
  t.Method("GoBack", &PuzzleModule::GoBack);
  t.Method("OnFinish", &PuzzleModule::OnFinish);
}

}  // namespace Tessera
