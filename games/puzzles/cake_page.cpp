/*
 * Runs the cake page, from choosing a cake and a cream to placing the decorations. Start prepares
 * the configuration, the view and the dollops; SelectCake and then SelectCream each take effect
 * once, in that order. Their coroutines, CreamAppend and CreamCircle, keep step with the tweens
 * purely by timed waits. CreamCircle ends by calling LoadCakeBlocks, which creates the playable
 * board and its dark silhouettes, and from then on Update passes on what the board reports.
 * SootherPositions, saved by SelectCake, later tells the cream bags where to rest and leave.
 */
#include "games/puzzles/cake_page.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/puzzles/board_rules.h"
#include "games/puzzles/level_manager.h"
#include "games/puzzles/scene_blocks.h"
#include "kit/hub_music.h"
#include "kit/tessera_audio_clips.h"
#include "kit/tessera_config.h"

namespace Tessera {

namespace {

constexpr int kCakeTheme = 8;
// Applied both when a bag comes to rest and when the used bag leaves, so the two heights agree.
constexpr float kBagDrop = 150;  // world units
// The page is authored for a camera 540 units high (half) showing 1890 units across.
constexpr float kHalfHeight = 540;
// 540 * 2 * 1.75 gives the 1890 units across.
constexpr float kAuthoredAspect = 1.75f;

engine::GameObject* Named(const std::string& name) { return engine::GameObject::Find(name); }

void SetInteractable(engine::GameObject* go, bool on) {
  if (!go) return;
  if (auto* b = go->GetComponent<engine::Button>()) b->interactable = on;
}

}  // namespace

// Entry i belongs to child i of cream and to the object named "cream" + (i + 1), so the order here
// is also the order of piping.
const std::array<CakePage::Dollop, 12> CakePage::kLevel2Dollops = {{
    {{-600, 240, 0}, -50, false}, {{-500, 140, 0}, -50, false}, {{-400, 40, 0}, -50, false},
    {{-115, -245, 0}, 40, true},  {{-215, -145, 0}, 40, true},  {{-315, -45, 0}, 40, true},
    {{-600, -240, 0}, 40, false}, {{-500, -140, 0}, 40, false}, {{-400, -40, 0}, 40, false},
    {{-115, 245, 0}, -50, true},  {{-215, 145, 0}, -50, true},  {{-315, 45, 0}, -50, true},
}};

// Only x and y are used; z is dropped. A null object is ignored, so callers can pass a lookup
// result directly.
void CakePage::MoveTo(engine::GameObject* go, engine::Vector3 world, float seconds) {
  if (!go) return;
  engine::Tween::MoveAnchored(go->transform(), {world.x, world.y}, seconds).ReplaceRunning();
}

void CakePage::Start() {
  // The first page keeps the instance slot, while ClaimPage lets the latest page to start take
  // over as the current one.
  if (!instance()) instance() = this;
  ClaimPage();
  Config& config = Config::sharedConfig();
  config.CurrentTheme = kCakeTheme;
  config.GameMode = GameMode::CakeMode;
  if (LevelManager* levels = LevelManager::Instance().Get()) {
    const int count = levels->LevelCount(GameMode::CakeMode, kCakeTheme);
    config.NLevelsInTheme = count;
    // The level is brought into range before the dollop layout below and LoadCakeBlocks read it.
    config.CurrentLevel = CheckedLevel(config.CurrentLevel, count);
  }
  engine::Engine& e = engine::Engine::Current();
  // Without a screen height the aspect is 0 and both adjustments below are skipped. At 4:3 the
  // camera's half height becomes 540 * 1.75 / 1.333 = 708.75, which shows 1890 units across again.
  const float aspect = e.screenHeight() > 0 ? static_cast<float>(e.screenWidth()) / e.screenHeight() : 0.0f;
  // Narrower than 16:9 the camera widens its view to the authored 1890 units, so the dish keeps
  // clear of the corner buttons and of the screen's left side (at 4:3 it was cut in half).
  if (aspect > 0 && aspect < kAuthoredAspect)
    if (engine::Camera* camera = engine::Camera::main()) camera->orthographicSize = kHalfHeight * kAuthoredAspect / aspect;
  if (aspect >= 1.89f) {
    // Kept for LoadCakeBlocks, so the board and its silhouettes shrink together with the
    // background.
    screenScale = 0.9f;
    if (engine::GameObject* back = Named("cakeBack")) back->transform()->SetLocalScale({0.9f, 0.9f, 0.9f});
    // On very wide screens the back button moves 95 units towards the corner, but never past a
    // 20-unit margin: a button half off the screen is one a small finger misses.
    if (engine::GameObject* back = Named("back"); back && back->rectTransform()) {
      engine::RectTransform* rt = back->rectTransform();
      // This is the scaled distance from the button's left edge to its pivot. With a centred pivot
      // and a width of 120 it is 60, so x = 150 would move to 55 but is held at 80.
      const float halfWidth = rt->pivot.x * rt->sizeDelta.x * rt->localScale().x;
      rt->anchoredPosition.x = std::max(rt->anchoredPosition.x - 95, halfWidth + 20);
      rt->anchoredPosition.y -= 10;
    }
  }
  if (config.CurrentLevel == 2 && cream) {
    engine::Transform* parent = cream->transform();
    // Bounded by the table and by the children, so a scene with fewer dollops is filled as far as
    // it goes.
    for (std::size_t i = 0; i < kLevel2Dollops.size() && i < parent->childCount(); ++i) {
      engine::Transform* d = parent->GetChild(i);
      d->SetPosition(kLevel2Dollops[i].position);
      // A half turn about y mirrors the dollop and turns its tilt the other way.
      d->SetLocalRotation(kLevel2Dollops[i].mirrored ? -kLevel2Dollops[i].rotation : kLevel2Dollops[i].rotation);
      // The fourth entry, rotation 40 and mirrored, thus ends at -40 with flipX set.
      if (auto* r = d->gameObject()->GetComponent<engine::SpriteRenderer>()) r->flipX = kLevel2Dollops[i].mirrored;
      // The bag pipes each dollop where it lies.
      if (engine::GameObject* point = Named("cream" + std::to_string(i + 1))) point->transform()->SetPosition(kLevel2Dollops[i].position);
    }
  }
}

void CakePage::SelectCake(int num) {
  // The range check also protects SootherPositions, which CreamAppend indexes with num - 1.
  if (cakeChosen_ || num < 1 || num > 3) return;
  cakeChosen_ = true;
  if (AudioClips* clips = AudioClips::Instance()) clips->ButtonSFX();
  const engine::Vector3 dish = CakeDish ? CakeDish->transform()->position() : engine::Vector3{};
  for (int k = 1; k <= 3; ++k) {
    engine::GameObject* button = Named("Select" + std::to_string(k));
    if (!button) continue;
    SetInteractable(button, false);
    const engine::Vector3 at = button->transform()->localPosition();
    // Saved for all three buttons before they move away, because the three cream bags later take
    // these places.
    SootherPositions[k - 1] = at;
    if (k == num) {
      MoveTo(button, {dish.x + 212, dish.y, 0}, 2);
      engine::Tween::Scale(button->transform(), {1, 1, 1}, 2);
    } else {
      MoveTo(button, {at.x + 800, at.y, 0}, 2);
    }
  }
  // The picture is set on the cake's first child now; CreamAppend activates that child once the
  // button has reached the dish.
  if (engine::GameObject* cake = Named("cake"))
    if (cake->transform()->childCount() > 0)
      if (auto* r = cake->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>())
        r->sprite = engine::Assets::Load<engine::Sprite>("picture/puzzles/cake/Select" + std::to_string(num));
  StartCoroutine(CreamAppend(num));
}

// Counted from the tap, the animation flag goes on at 1.5 s; at 2.0 s, when the button's
// two-second move ends, the cake replaces it. The button leaves at 3.0 s and the bags set off at
// 4.0 s.
engine::Routine CakePage::CreamAppend(int num) {
  engine::GameObject* chosen = Named("Select" + std::to_string(num));
  co_await engine::WaitForSeconds{1.5f};
  if (chosen)
    if (auto* a = chosen->GetComponent<engine::Animator>()) a->SetBool("flag", true);
  co_await engine::WaitForSeconds{0.5f};
  if (chosen)
    if (auto* a = chosen->GetComponent<engine::Animator>()) a->SetBool("flag", false);
  if (engine::GameObject* cake = Named("cake"))
    if (cake->transform()->childCount() > 0) cake->transform()->GetChild(0)->gameObject()->SetActive(true);
  // The cake now lies on the dish; its button leaves empty-handed.
  if (chosen)
    if (auto* img = chosen->GetComponent<engine::Image>()) img->SetEnabled(false);
  co_await engine::WaitForSeconds{1.0f};
  if (chosen) MoveTo(chosen, {SootherPositions[num - 1].x + 800, SootherPositions[num - 1].y, 0}, 3);
  co_await engine::WaitForSeconds{1.0f};
  for (int k = 1; k <= 3; ++k)
    if (engine::GameObject* bag = Named("BigSoother" + std::to_string(k))) {
      // A bag hangs from its nozzle: it rests a little lower than the cake it replaces.
      MoveTo(bag, {SootherPositions[k - 1].x, SootherPositions[k - 1].y - kBagDrop, 0}, 2);
      // A bag accepts taps as soon as its move begins, so SelectCream may start while the bag is
      // still on its way.
      SetInteractable(bag, true);
    }
}

void CakePage::SelectCream(int num) {
  // A cake must come first, since the bag's way out in CreamCircle uses the positions SelectCake
  // saved.
  if (!cakeChosen_ || creamChosen_ || num < 1 || num > 3) return;
  creamChosen_ = true;
  if (AudioClips* clips = AudioClips::Instance()) clips->ButtonSFX();
  engine::Vector3 first;
  // The chosen bag heads for the first dollop; its two-second move matches the first wait in
  // CreamCircle.
  if (cream && cream->transform()->childCount() > 0) first = cream->transform()->GetChild(0)->position();
  for (int k = 1; k <= 3; ++k) {
    engine::GameObject* bag = Named("BigSoother" + std::to_string(k));
    if (!bag) continue;
    SetInteractable(bag, false);
    if (k == num) MoveTo(bag, first, 2);
    else {
      const engine::Vector3 at = bag->transform()->localPosition();
      MoveTo(bag, {at.x + 800, at.y, 0}, 2);
    }
  }
  StartCoroutine(CreamCircle(num));
}

engine::Routine CakePage::CreamCircle(int num) {
  engine::GameObject* bag = Named("BigSoother" + std::to_string(num));
  const std::shared_ptr<engine::Sprite>& picture = num == 1 ? cream1 : num == 2 ? cream2 : cream3;
  // The bound is inclusive: level 2 makes 12 passes, one for each entry of its table, and the
  // other levels make 13.
  const int last = Config::sharedConfig().CurrentLevel == 2 ? 11 : 12;
  float bagWidth = 0;
  if (bag) bagWidth = bag->rectTransform() ? bag->rectTransform()->size().x : 0;
  co_await engine::WaitForSeconds{2.0f};  // the bag arrives over the cake
  for (int i = 0;; ++i) {
    engine::GameObject* point = Named("cream" + std::to_string(i + 1));
    // A missing point or dollop skips only its own step; the wait still runs, so the rhythm holds.
    // Thirteen passes take 3.9 s after the first two seconds.
    if (point && bag) {
      const engine::Vector3 p = point->transform()->position();
      // The bag is aimed to the right of the point by a share of its width: 220 wide gives 40
      // units.
      MoveTo(bag, {p.x + bagWidth / 5.5f, p.y, 0}, i == 0 ? 0.5f : 0.2f);
    }
    co_await engine::WaitForSeconds{0.3f};
    if (cream && static_cast<std::size_t>(i) < cream->transform()->childCount()) {
      engine::GameObject* dollop = cream->transform()->GetChild(i)->gameObject();
      if (auto* r = dollop->GetComponent<engine::SpriteRenderer>()) r->sprite = picture;
      dollop->SetActive(true);
      // Counts the dollops really shown, not the passes of the loop.
      ++dollops_;
      if (AudioClips* clips = AudioClips::Instance()) clips->JigsawSFX("creamSquirt");
    }
    if (i >= last) break;
  }
  if (bag) {
    // The bag returns to the height it rested at, 800 units to the right of its place.
    const engine::Vector3 at = SootherPositions[num - 1];
    MoveTo(bag, {at.x + 800, at.y - kBagDrop, 0}, 2);
  }
  co_await engine::WaitForSeconds{0.5f};
  // Must run before the board is used, because it sets board_. If loading fails, board_ stays
  // empty and the step after the wait does nothing.
  LoadCakeBlocks();
  co_await engine::WaitForSeconds{0.1f};
  if (SceneBlocks* board = board_.Get()) board->InitPartsCakeBlock();
}

// Instantiates the level's prefab twice: once as the board to play on and once as a black copy
// that shows where pieces belong.
void CakePage::LoadCakeBlocks() {
  const Config& config = Config::sharedConfig();
  LevelManager* levels = LevelManager::Instance().Get();
  const CBLevel* level = levels ? levels->ColorBlockLevel(kCakeTheme, config.CurrentLevel) : nullptr;
  // A missing manager, level or prefab leads to the same warning and return, before anything has
  // been created.
  auto prefab = level ? engine::Assets::Load<engine::Prefab>(level->PrefabWithParts) : nullptr;
  if (!prefab || !prefab->root()) {
    engine::Log::Warning("Tessera: the cake's decorations for level ", config.CurrentLevel, " could not be loaded");
    return;
  }
  engine::Transform* parent = Canvas ? Canvas->transform() : nullptr;
  engine::GameObject* puzzle = engine::Instantiate(prefab->root(), parent);
  puzzle->SetName(level->Name + "Puzzle");
  puzzle->transform()->SetLocalPosition({-15, 50, 0});
  puzzle->transform()->SetLocalScale({screenScale, screenScale, screenScale});
  board_ = puzzle->GetComponent<SceneBlocks>();

  engine::GameObject* black = engine::Instantiate(prefab->root(), parent);
  black->SetName("BlackPuzzle");
  // Parent, position and scale must equal those of the playable copy, or the silhouettes would not
  // lie where the pieces belong.
  black->transform()->SetLocalPosition({-15, 50, 0});
  black->transform()->SetLocalScale({screenScale, screenScale, screenScale});
  BlackPuzzle = black;
  // The copy carries the board component too; it is switched off so that only the first copy acts
  // as the board.
  if (auto* silent = black->GetComponent<SceneBlocks>()) silent->SetEnabled(false);
  blackParts.clear();
  // rfind with position 0 tests just the start of the name, so only renderers named "part..."
  // become silhouettes.
  for (engine::SpriteRenderer* r : black->GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (r->gameObject()->name().rfind("part", 0) == 0) blackParts.push_back(r);
  nParts = static_cast<int>(blackParts.size());
  // Needs nParts from the line above as the number of pieces left. Without a board component it
  // uses 2, the same fallback as BlockSize.
  const int firstBlock = board_ ? BlockSize(board_->blocksArray, 0, nParts) : 2;
  for (int i = 0; i < nParts; ++i) {
    engine::SpriteRenderer* r = blackParts[i].Get();
    const std::string name = r->gameObject()->name();
    // The last four characters carry over, so a piece named "part0102" gets the silhouette
    // "character0102", the kind of name FindSilhouette looks up.
    r->gameObject()->SetName("character" + std::string(NameEnding(name, 4)));
    r->color = {0, 0, 0, 0.5f};
    r->sortingOrder = i + 20;
    // With a first block of 3, silhouettes 0 to 2 stay visible; the later ones lose both picture
    // and collider but keep their objects.
    if (i >= firstBlock) {
      if (auto* c = r->gameObject()->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
      r->SetEnabled(false);
    }
  }
}

void CakePage::Update() {
  // Called every frame; it does nothing until the board raises a flag, and it clears the flag
  // itself.
  PlayBoardEvents(particalEffect.Get(), 0.2f);
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) GoBack();
}

void CakePage::Retry() {
  // Before LoadCakeBlocks has set board_ there is nothing to retry, and the call has no effect.
  if (SceneBlocks* board = board_.Get()) board->Retry();
}

void CakePage::GoBack() {
  // The Escape key and the back button can both arrive within the half second before the scene
  // changes; the flag lets only the first start BackLater.
  if (leaving_) return;
  leaving_ = true;
  if (AudioClips* clips = AudioClips::Instance()) clips->ButtonSFX();
  StartCoroutine(BackLater());
}

engine::Routine CakePage::BackLater() {
  co_await engine::WaitForSeconds{0.5f};
  // The kids menu is "menu"; there is no scene spelled "Menu".
  engine::SceneManager::LoadScene("menu");
  bramblet::ResumeKidsMusic();
}

void CakePage::OnDestroy() {
  // A page that did not get the slot in Start must not empty it for the page that holds it;
  // ReleasePage makes the same check for the current page.
  if (instance().Get() == this) instance() = {};
  ReleasePage();
}

// The names given here are what the methods can be reached by; board_, the silhouettes and the
// progress flags are left out, as they are set while the page runs.
BRAMBLET_REGISTER(CakePage, "Tessera.CakePage", engine::Component) {
  t.Field("cream", &CakePage::cream);
  t.Field("cream1", &CakePage::cream1);
  t.Field("cream2", &CakePage::cream2);
  t.Field("cream3", &CakePage::cream3);
  t.Field("Canvas", &CakePage::Canvas);
  t.Field("CakeDish", &CakePage::CakeDish);
  t.Field("particalEffect", &CakePage::particalEffect);
  t.Method("SelectCake", &CakePage::SelectCake);
  t.Method("SelectCream", &CakePage::SelectCream);
  t.Method("Retry", &CakePage::Retry);
  t.Method("GoBack", &CakePage::GoBack);
}

}  // namespace Tessera
