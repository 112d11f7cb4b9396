/*
 * Builds one puzzle level and handles leaving it. Start launches InitLater, which waits briefly
 * and then picks a loader by the configured game mode. The loader creates the objects and sets
 * board_, or sends the player back to "LevelSelect" and returns false, which ends the routine.
 * Only after a successful load is the cover hidden and the PuzzleModule told to set up its parts.
 * The failed load and the back button share leaving_, so only the first of them changes the scene.
 */
#include "games/puzzles/game_page.h"

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "games/puzzles/level_manager.h"
#include "games/puzzles/puzzle_module.h"
#include "kit/hub_music.h"
#include "kit/promo/ads_manager.h"
#include "kit/tessera_audio_clips.h"
#include "kit/tessera_config.h"

namespace Tessera {

namespace {

void ButtonSound() {
  if (AudioClips* clips = AudioClips::Instance()) clips->ButtonSFX();
}

// Reduces a path to the bare name that PieceCountForMask compares: "a/Mask2" becomes "Mask2",
// which means 6 pieces. A path without a slash comes back unchanged.
std::string FileName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

engine::SpriteRenderer* AddSprite(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite, int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

}  // namespace

void GamePage::Start() {
  // A page that starts while another is registered does not replace it; OnDestroy clears the entry
  // only for the page that owns it.
  if (!instance()) instance() = this;
  ClaimPage();
  startDateTime = engine::Time::time;
  bramblet::AdsManager::ShowNativeAds("GamePage");
  StartCoroutine(InitLater());
}

engine::Routine GamePage::InitLater() {
  co_await engine::WaitForSeconds{0.1f};
  const GameMode mode = Config::sharedConfig().GameMode;
  if (mode == GameMode::ColorBlock) {
    if (!LoadColorBlocks()) co_return;
    // Time is counted from Start, so loading uses up part of the cover's 3 s: after 1.2 s the wait
    // is 1.8 s. Classic mode has no such minimum.
    const double elapsed = engine::Time::time - startDateTime;
    if (elapsed < kCoverSeconds) co_await engine::WaitForSeconds{static_cast<float>(kCoverSeconds - elapsed)};
    if (image) image->SetActive(false);
    bramblet::AdsManager::HideNativeAds();
    co_await engine::WaitForSeconds{0.1f};
    // The board is fetched from its handle after the waits, because it may have been destroyed in
    // the meantime.
    if (PuzzleModule* board = board_.Get()) board->InitPartsColorBlock();
  } else if (mode == GameMode::Classic) {
    if (!LoadClassicMode()) co_return;
    if (image) image->SetActive(false);
    bramblet::AdsManager::HideNativeAds();
    co_await engine::WaitForSeconds{0.1f};
    if (PuzzleModule* board = board_.Get()) board->InitPartsClassicBlock();
  }
}

// Hides the native ad itself, because InitLater stops on a failed load before reaching its own
// call. Setting leaving_ also makes a later GoBack do nothing.
void GamePage::LeaveForMissingLevel() {
  if (leaving_) return;
  leaving_ = true;
  bramblet::AdsManager::HideNativeAds();
  engine::SceneManager::LoadScene("LevelSelect");
}

// Returns false only after LeaveForMissingLevel has been called, so the caller just stops. The
// same prefab is instantiated twice at the same place: first the copy that is played, then the
// black one.
bool GamePage::LoadColorBlocks() {
  Config& config = Config::sharedConfig();
  LevelManager* levels = LevelManager::Instance().Get();
  if (!levels || !levels->CheckSelection(config)) {
    LeaveForMissingLevel();
    return false;
  }
  const CBLevel* level = levels->ColorBlockLevel(config.CurrentTheme, config.CurrentLevel);
  auto prefab = level ? engine::Assets::Load<engine::Prefab>(level->PrefabWithParts) : nullptr;
  if (!prefab || !prefab->root()) {
    engine::Log::Warning("Tessera: the pieces of theme ", config.CurrentTheme, " level ", config.CurrentLevel,
                         " could not be loaded");
    LeaveForMissingLevel();
    return false;
  }
  engine::Transform* parent = Canvas ? Canvas->transform() : nullptr;
  engine::GameObject* puzzle = engine::Instantiate(prefab->root(), parent);
  puzzle->SetName(level->Name + "Puzzle");
  puzzle->transform()->SetLocalPosition({17, 50, 0});
  puzzle->transform()->SetLocalScale({1, 1, 1});
  board_ = puzzle->GetComponent<PuzzleModule>();

  engine::GameObject* black = engine::Instantiate(prefab->root(), parent);
  black->SetName("BlackPuzzle");
  black->transform()->SetLocalPosition({17, 50, 0});
  black->transform()->SetLocalScale({1, 1, 1});
  BlackPuzzle = black;
  // Only the first copy may run the game; this one serves as silhouettes.
  if (auto* silent = black->GetComponent<PuzzleModule>()) silent->SetEnabled(false);
  blackParts.clear();
  bool firstImage = true;
  std::vector<engine::SpriteRenderer*> sprites = black->GetComponentsInChildren<engine::SpriteRenderer>(true);
  for (engine::SpriteRenderer* r : sprites) {
    // Tests for the prefix "part". It has to run before the loop below renames these objects to
    // "character1", "character2" and so on.
    if (r->gameObject()->name().rfind("part", 0) == 0) {
      blackParts.push_back(r);
    } else if (firstImage) {
      r->SetEnabled(false);  // the card under the picture is drawn once, by the playing copy
      firstImage = false;
    }
  }
  nParts = static_cast<int>(blackParts.size());
  const PuzzleModule* board = board_.Get();
  // How many silhouettes show at first: the first entry of blocksArray, or 2 without a board or
  // entries, and never more than there are parts. With 3 of 8, indexes 0 to 2 stay visible and 3
  // to 7 are hidden.
  const int firstBlock = board ? std::min<int>(board->blocksArray.empty() ? 2 : board->blocksArray[0], nParts) : 2;
  for (int i = 0; i < nParts; ++i) {
    engine::SpriteRenderer* r = blackParts[i].Get();
    r->gameObject()->SetName("character" + std::to_string(i + 1));
    r->color = {0, 0, 0, 0.7f};
    r->sortingOrder = i + 20;
    for (engine::Transform* child : r->transform()->children()) child->gameObject()->SetActive(false);
    // Later silhouettes lose their renderer and collider but their objects stay active.
    if (i >= firstBlock) {
      if (auto* c = r->gameObject()->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
      r->SetEnabled(false);
    }
  }
  return true;
}

bool GamePage::LoadClassicMode() {
  Config& config = Config::sharedConfig();
  LevelManager* levels = LevelManager::Instance().Get();
  if (!levels || !levels->CheckSelection(config)) {
    LeaveForMissingLevel();
    return false;
  }
  const ClassicLevel* level = levels->ClassicLevelAt(config.CurrentTheme, config.CurrentLevel);
  auto picture = level ? engine::Assets::Load<engine::Texture>(level->Pic) : nullptr;
  auto mask = level ? engine::Assets::Load<engine::Texture>(level->Mask) : nullptr;
  // The 0 for a missing level never reaches the cut, since picture is null then and the test below
  // stops first.
  const int n = level ? PieceCountForMask(FileName(level->Mask)) : 0;
  ClassicCut cut;
  std::string why;
  // If an asset is missing CutClassic is not called and why stays empty, which is how the warning
  // tells the two failures apart.
  if (!picture || !mask || !CutClassic(picture->pixels(), mask->pixels(), n, cut, &why)) {
    engine::Log::Warning("Tessera: classic level ", config.CurrentTheme, "/", config.CurrentLevel,
                         " cannot be cut: ", why.empty() ? "its picture or mask is missing" : why);
    LeaveForMissingLevel();
    return false;
  }
  // Read before cut.board is moved into its texture; the piece positions below still need both
  // numbers.
  const int w = cut.board.width, h = cut.board.height;
  engine::GameObject* root = engine::GameObject::Create(level->Name + "Puzzle");
  if (Canvas) root->transform()->SetParent(Canvas->transform(), false);
  root->transform()->SetLocalPosition({-196, -19, 0});
  root->transform()->SetLocalScale({1.6f, 1.6f, 1.7f});

  if (PuzzleBackCommon && PuzzleBackCommon->root()) {
    engine::GameObject* frame = engine::Instantiate(PuzzleBackCommon->root(), root->transform());
    frame->SetName("PuzzleBack");
    frame->transform()->SetLocalPosition({0, 0, 0});
    frame->SetActive(true);
  }
  engine::GameObject* board = engine::GameObject::Create("Image");
  board->transform()->SetParent(root->transform(), false);
  board->transform()->SetLocalPosition({0, 0, 0});
  // The same 100 in x and y as the pieces get, so board and pieces are drawn at one size.
  board->transform()->SetLocalScale({100, 100, 1});
  auto boardTexture = std::make_shared<engine::Texture>(std::move(cut.board));
  AddSprite(board, engine::Sprite::Create(boardTexture, {0.5f, 0.5f}), 5);

  engine::GameObject* parts = engine::GameObject::Create("Parts");
  parts->transform()->SetParent(root->transform(), false);
  parts->transform()->SetLocalPosition({0, 0, 0});
  for (std::size_t k = 0; k < cut.pieces.size(); ++k) {
    CutPiece& piece = cut.pieces[k];
    // Named by cutting colour, not by position in the list: if colour 1 is missing from the mask,
    // the names run "part0", "part2".
    engine::GameObject* go = engine::GameObject::Create("part" + std::to_string(cut.colourIndex[k]));
    go->transform()->SetParent(parts->transform(), false);
    // The piece's box sits over the board where the mask cut it; its pivot is the box's centre
    // (a point of the piece, so a press there holds it) rather than its lower-left corner.
    const float cx = piece.minX + piece.pixels.width * 0.5f - w * 0.5f;
    // Converts from the mask's bottom-left origin to the board's centre. Likewise in x: a box
    // starting at 100 and 50 wide on a 400 wide board gives 100 + 25 - 200 = -75. The box's size
    // must be read before its pixels are moved into the texture.
    const float cy = piece.minY + piece.pixels.height * 0.5f - h * 0.5f;
    go->transform()->SetLocalPosition({cx, cy, 0});
    go->transform()->SetLocalScale({100, 100, 100});
    auto texture = std::make_shared<engine::Texture>(std::move(piece.pixels));
    auto sprite = engine::Sprite::Create(texture, {0.5f, 0.5f});
    engine::SpriteRenderer* r = AddSprite(go, sprite, 20);
    // The shadow's (5, -20) is in the board's units, which the board draws 1.6 times larger.
    r->dropShadow = true;
    r->shadowColor = {0, 0, 0, 0.5f};
    // Comes to (8, -32).
    r->shadowOffset = {5 * 1.6f, -20 * 1.6f};
    auto* collider = go->AddComponent<engine::PolygonCollider2D>();
    collider->CreateFromSprite(*sprite);
  }
  // Added last, when the frame, the board picture and all pieces already hang under root.
  board_ = root->AddComponent<PuzzleModule>();
  nParts = static_cast<int>(cut.pieces.size());
  return true;
}

void GamePage::Update() {
  PlayBoardEvents(particalEffect.Get(), 0.5f);
  // The back key does what the back button does (the board ignores that frame's input).
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) GoBack();
}

// Before the board is built this only plays the sound.
void GamePage::Retry() {
  ButtonSound();
  if (PuzzleModule* board = board_.Get()) board->Retry();
}

// leaving_ stays set during BackLater's half second, so repeated presses of the button or the back
// key give one sound and one scene change.
void GamePage::GoBack() {
  if (leaving_) return;
  leaving_ = true;
  ButtonSound();
  StartCoroutine(BackLater());
}

engine::Routine GamePage::BackLater() {
  co_await engine::WaitForSeconds{0.5f};
  bramblet::ResumeKidsMusic();
  engine::SceneManager::LoadScene("LevelSelect");
}

void GamePage::OnDestroy() {
  // The comparison keeps a second page from clearing the first one's entry when it is destroyed.
  if (instance().Get() == this) instance() = {};
  ReleasePage();
}

BRAMBLET_REGISTER(GamePage, "Tessera.GamePage", engine::Component) {
  t.Field("image", &GamePage::image);
  t.Field("Canvas", &GamePage::Canvas);
  t.Field("PuzzleBackCommon", &GamePage::PuzzleBackCommon);
  t.Field("particalEffect", &GamePage::particalEffect);
  t.Method("Retry", &GamePage::Retry);
  t.Method("GoBack", &GamePage::GoBack);
}

}  // namespace Tessera
