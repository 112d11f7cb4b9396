/*
 * Runs the tracing screen from the choice of an album entry to its stored result. Awake builds the
 * entry through CreateShape, and Update then turns pointer input into strokes: a press goes to
 * OnStartHitCollider, which picks the stroke, and while the pointer is held one of the fill
 * methods sets fillAmount and calls CheckPathComplete. A finished shape leads to OnShapeComplete,
 * which moves to the next letter of a word or saves and shows the win dialog. The handles shape,
 * path and pathFillImage carry the state between these steps. TracingBook holds the selected ID
 * and the current word, so the ID must be set before CreateShape runs.
 */
#include "games/tracing/game_manager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/tracing/data_manager.h"
#include "games/tracing/letterwood_audio_sources.h"
#include "games/tracing/path.h"
#include "games/tracing/pencil.h"
#include "games/tracing/progress.h"
#include "games/tracing/shape.h"
#include "games/tracing/shapes_manager.h"
#include "games/tracing/timer.h"
#include "games/tracing/tracing_book.h"
#include "games/tracing/tracing_input.h"
#include "games/tracing/ui_events.h"
#include "games/tracing/win_dialog.h"

namespace Letterwood {

namespace {

constexpr int kBurst = 100;  // particles of a press and of a completion

// Null both when the object is not found and when it has no animator, so callers test one pointer
// for both cases.
engine::Animator* AnimatorOf(std::string_view objectName) {
  engine::GameObject* go = engine::GameObject::Find(objectName);
  return go ? go->GetComponent<engine::Animator>() : nullptr;
}

Dialog* DialogOf(std::string_view objectName) {
  engine::GameObject* go = engine::GameObject::Find(objectName);
  return go ? go->GetComponent<Dialog>() : nullptr;
}

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative char values other than EOF.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The shapes of the entry on screen: the word's letters, or the single shape.
std::vector<Shape*> ShapesConcerned(Shape* single) {
  std::vector<Shape*> out;
  // A word takes precedence over the single shape; its empty handles are skipped, so a position in
  // the result counts the live letters and may differ from the position in word->shapes.
  if (CompoundShape* word = TracingBook::Get().compoundShape.Get()) {
    for (const auto& s : word->shapes)
      if (s) out.push_back(s.Get());
  } else if (single) {
    out.push_back(single);
  }
  return out;
}

}  // namespace

// The ID lives in the book and not here, so it is still set when this manager is destroyed.
int GameManager::SelectedID() const { return TracingBook::Get().selectedShapeID; }

void GameManager::Awake() {
  instance_() = this;
  if (engine::GameObject* h = hand.Get()) {
    // The size must be read before anything scales the hand. A default scale of 1.2 gives a click
    // scale of 1.0.
    cursorDefaultSize = h->transform()->localScale();
    cursorClickSize = cursorDefaultSize / 1.2f;
  }
  DisableHand();
  shapesManager = ShapesManager::Selected();
  // With no album, shape stays null and Update stops after moving the hand and the sparkles.
  if (!shapesManager) return;  // logged; nothing is built, the back key still leaves
  if (Pencil* p = currentPencil.Get()) p->EnableSelection();
  ResetTargetQuarter();
  SetShapeOrderColor();
  CreateShape();
}

void GameManager::OnDestroy() {
  // The instance is cleared only if it is still this one, so a manager registered later by its own
  // Awake stays in place.
  if (instance_().Get() == this) instance_().Reset();
  TracingBook::Get().compoundShape.Reset();
}

// An entry that is missing or has no picture hides the image object, otherwise the picture of the
// entry shown before would remain.
void GameManager::ShowPicture() {
  engine::Image* image = shapePicture.Get();
  if (!image) return;
  const ShapesManager* m = shapesManager.Get();
  const ShapesManager::Shape* entry = m ? m->Entry(SelectedID()) : nullptr;
  if (entry && entry->picture) {
    image->sprite = entry->picture;
    image->gameObject()->SetActive(true);
  } else {
    image->gameObject()->SetActive(false);
  }
}

void GameManager::SetShapeOrderColor() {
  engine::Text* t = shapeOrder.Get();
  if (Pencil* p = currentPencil.Get(); t && p) t->color = p->value;
}

void GameManager::EnableHand() {
  if (engine::GameObject* h = hand.Get())
    if (engine::Image* image = h->GetComponent<engine::Image>()) image->SetEnabled(true);
}

// Turns off just the image; the hand object stays active and Update keeps moving it under the
// pointer, so it is in the right place when shown again.
void GameManager::DisableHand() {
  if (engine::GameObject* h = hand.Get())
    if (engine::Image* image = h->GetComponent<engine::Image>()) image->SetEnabled(false);
}

void GameManager::SetHandDefaultSize() {
  if (engine::GameObject* h = hand.Get()) h->transform()->SetLocalScale(cursorDefaultSize);
}

void GameManager::SetHandClickSize() {
  if (engine::GameObject* h = hand.Get()) h->transform()->SetLocalScale(cursorClickSize);
}

// Silent when there is no audio service. PlayOneShot itself refuses a null clip, so an unset sound
// needs no check at the call sites.
void GameManager::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
  if (AudioSources* sources = AudioSources::Instance()) sources->PlayOneShot(clip);
}

void GameManager::PlayCorrectSFX() { PlayOnce(correctSFX); }

// Works in three steps: put the screen back to its starting state, destroy the old copy, then
// build the entry named by SelectedID. NextShape and PreviousShape change the ID first and then
// call this.
void GameManager::CreateShape() {
  ShapesManager* m = shapesManager.Get();
  if (!m) return;
  if (Timer* t = timer.Get()) t->Reset();
  if (engine::ParticleSystem* p = completeEffect.Get()) p->Stop();
  if (Dialog* d = DialogOf("ResetConfirmDialog")) d->Hide();
  Area::Hide();
  if (WinDialog* w = winDialog.Get()) w->Hide();
  if (engine::Animator* next = AnimatorOf("NextButton")) next->SetBool("Select", false);
  // The handles to the stroke are dropped before its shape is destroyed below.
  ReleasePath();
  ResetTargetQuarter();

  TracingBook& book = TracingBook::Get();
  // The old copy goes at once and not at the end of the frame, so two entries never stand under
  // shapeParent together. Both handles are then cleared, which leaves nothing selected if the
  // build below fails.
  if (CompoundShape* word = book.compoundShape.Get()) engine::DestroyImmediate(word->gameObject());
  else if (Shape* s = shape.Get()) engine::DestroyImmediate(s->gameObject());
  book.compoundShape.Reset();
  shape.Reset();

  const int id = SelectedID();
  if (engine::Text* t = shapeOrder.Get()) t->SetText(std::to_string(id) + "/" + std::to_string(m->Count()));
  ShowPicture();
  const ShapesManager::Shape* entry = m->Entry(id);
  engine::GameObject* templ = entry && entry->gamePrefab ? entry->gamePrefab->root() : nullptr;
  // Leaves with shape null, so Update traces nothing; the order number and the picture have
  // already been updated for this ID.
  if (!templ || !shapeParent) {
    engine::Log::Error("tracing: album entry ", id, " has no shape to trace");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(templ, shapeParent->transform());
  copy->SetName(templ->name());
  // The template's local position and scale are set again after parenting, so the copy sits under
  // shapeParent as it was laid out in the prefab.
  copy->transform()->SetLocalPosition(templ->transform()->localPosition());
  copy->transform()->SetLocalScale(templ->transform()->localScale());

  if (CompoundShape* word = copy->GetComponent<CompoundShape>()) {
    // The book must know the word before StartAutoTracing runs, because that method reads it from
    // there to find the other letters.
    book.compoundShape = word;
    // Tracing starts at the first letter; a word without letters leaves shape null, and then no
    // title is written and isRunning is not touched.
    shape = word->shapes.empty() ? nullptr : word->shapes.front().Get();
    StartAutoTracing(shape.Get());
  } else {
    shape = copy->GetComponent<Shape>();
  }
  if (Shape* s = shape.Get()) {
    s->Spell();
    const std::string title = s->GetTitle();
    if (engine::Text* t = writeText.Get()) t->SetText("Write the " + Lower(m->shapeLabel) + " '" + title + "'");
    // The question in the reset dialog names the current entry, so its "Message" text is rewritten
    // for each shape built.
    if (engine::GameObject* dialog = engine::GameObject::Find("ResetConfirmDialog"))
      for (engine::Transform* t : dialog->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->tag() == "Message")
          if (engine::Text* text = t->gameObject()->GetComponent<engine::Text>())
            text->SetText("Reset " + m->shapeLabel + " " + title + " ?");
    isRunning = true;
  }
}

// Makes s the letter to trace. The other letters of the word get index -1, which matches no
// stroke, while s shows the numbers of its current stroke; the hint hand is due after two seconds.
void GameManager::StartAutoTracing(Shape* s) {
  if (!s) return;
  if (CompoundShape* word = TracingBook::Get().compoundShape.Get())
    for (const auto& other : word->shapes)
      if (other && other.Get() != s) other->ShowPathNumbers(-1);
  s->Invoke("EnableTracingHand", 2.0f);
  s->ShowPathNumbers(s->GetCurrentPathIndex());
}

engine::Collider2D* GameManager::ColliderAt(engine::Vector2 world, std::string_view tag) {
  // The list is kept between calls to reuse its storage. The result is the first enabled collider
  // with the tag, so a start collider switched off by Path is passed over.
  thread_local std::vector<engine::Collider2D*> hits;
  engine::Physics2D::OverlapPointAll(world, hits);
  for (engine::Collider2D* c : hits)
    if (c && c->enabled() && c->gameObject()->tag() == tag) return c;
  return nullptr;
}

void GameManager::Update() {
  const PointerState pointer = ReadPointer();
  pointerWorld_ = ScreenToWorld(pointer.screen);
  // The hand and the sparkles move before the early return below, so they follow the pointer even
  // when there is no shape or it is already complete.
  if (engine::GameObject* h = hand.Get()) h->transform()->SetPosition({pointerWorld_.x, pointerWorld_.y, 0});
  if (engine::GameObject* b = brightEffect.Get()) b->transform()->SetPosition({pointerWorld_.x, pointerWorld_.y, 0});

  Shape* s = shape.Get();
  if (!s || s->completed) return;

  if (pointer.down) {
    if (engine::GameObject* b = brightEffect.Get())
      if (engine::ParticleSystem* p = b->GetComponent<engine::ParticleSystem>()) {
        p->Play();
        p->Emit(kBurst);
      }
    // A stroke's start is tested before the general "Collider" tag. Pressing a start also cancels
    // the pending hint, which would otherwise appear over a stroke being traced.
    if (engine::Collider2D* start = ColliderAt(pointerWorld_, "Start")) {
      OnStartHitCollider(start);
      s->CancelInvoke();
      s->DisableTracingHand();
      EnableHand();
    } else if (ColliderAt(pointerWorld_, "Collider")) {
      s->DisableTracingHand();
      EnableHand();
    }
  }
  if (pointer.up) {
    if (engine::GameObject* b = brightEffect.Get())
      if (engine::ParticleSystem* p = b->GetComponent<engine::ParticleSystem>()) p->Stop();
    DisableHand();
    // The shape is read again because OnStartHitCollider may have changed it during the press. The
    // hint hand comes back a second after release.
    if (Shape* current = shape.Get()) current->Invoke("EnableTracingHand", 1.0f);
    // Lifting the pointer gives up an unfinished stroke. After a completed one path is already
    // empty, so this resets just the quarter gate and the finished fill stays.
    ResetPath();
    return;
  }
  // isRunning holds back the filling alone: presses and releases above are still handled while it
  // is false.
  if (isRunning && pointer.held && path && pathFillImage && !path->completed) {
    switch (path->fillMethod) {
      case FillMethod::Radial: RadialFill(); break;
      case FillMethod::Linear: LinearFill(); break;
      case FillMethod::Point: PointFill(); break;
    }
  }
}

void GameManager::OnStartHitCollider(engine::Collider2D* collider) {
  Path* p = collider ? collider->gameObject()->GetComponentInParent<Path>() : nullptr;
  Shape* s = shape.Get();
  // Both handles are set before the checks; if a check fails, ReleasePath empties them again, so
  // Update never fills a stroke that was refused.
  path = p;
  pathFillImage = p ? p->FillImage() : nullptr;
  // Accepted are strokes that have a fill image, are not yet completed and are the current one
  // according to the shape.
  if (p && s && pathFillImage && !p->completed && s->IsCurrentPath(p)) {
    p->StopAllCoroutines();  // a release still running stops where it is
    if (Pencil* pencil = currentPencil.Get()) pathFillImage->color = pencil->value;
    // Every stroke starts with its own quarter gate: the previous arc's must not carry over.
    ResetTargetQuarter();
  } else {
    ReleasePath();
    return;
  }
  // In a shape without a fixed order the touched stroke decides which shape is active, so the
  // completion check looks at the shape that owns this stroke.
  if (Shape* owner = p->shape.Get(); owner && !owner->enablePriorityOrder) shape = owner;
}

void GameManager::RadialFill() {
  Path* p = path.Get();
  engine::Image* fill = pathFillImage.Get();
  clickPostion = pointerWorld_;
  const engine::Vector3 centre = p->transform()->position();
  direction = {clickPostion.x - centre.x, clickPostion.y - centre.y};
  clockWiseSign = fill->fillClockwise ? 1.0f : -1.0f;
  angle = RadialAngle(direction, fill->fillOrigin, fill->fillClockwise, p->radialAngleOffset);
  // A failed gate empties the fill and skips the completion check, but path is kept, so the same
  // press can go on tracing.
  if (p->quarterRestriction && !QuarterGate(angle, targetQuarter)) {
    fill->SetFillAmount(0);
    return;
  }
  // A full turn is 1: an angle of 90 gives 0.25 and one of 270 gives 0.75. The absolute value
  // keeps a negative angle from giving a negative fill.
  fillAmount = std::fabs(angle / 360.0f);
  fill->SetFillAmount(fillAmount);
  CheckPathComplete();
}

void GameManager::LinearFill() {
  Path* p = path.Get();
  clickPostion = pointerWorld_;
  // Without a RectTransform the size stays zero.
  engine::Vector2 size{0, 0};
  if (engine::RectTransform* rt = p->gameObject()->rectTransform()) size = rt->size();
  const engine::Vector3 scale = p->transform()->lossyScale();
  // The rectangle's size is brought to world units to match the pointer: a width of 200 at a world
  // scale of 0.01 becomes 2.
  size = {size.x * scale.x, size.y * scale.y};
  const engine::Vector3 centre = p->transform()->position();
  // The namespace is spelled out because the member LinearFill hides the free function of the same
  // name.
  fillAmount = Letterwood::LinearFill(clickPostion, {centre.x, centre.y}, p->transform()->rotation(), p->offset, p->type, size,
                                      p->flip);
  pathFillImage->SetFillAmount(fillAmount);
  CheckPathComplete();
}

// There is no movement to follow: the stroke is full as soon as it is held, and it completes at
// once for a completeOffset up to 1.
void GameManager::PointFill() {
  fillAmount = 1;
  pathFillImage->SetFillAmount(1);
  CheckPathComplete();
}

bool GameManager::CheckShapeComplete() const {
  const Shape* s = shape.Get();
  return s && s->AllPathsCompleted();
}

void GameManager::CheckPathComplete() {
  Path* p = path.Get();
  // Tracing need not reach the very end. With a completeOffset of 0.85, a fill of 0.9 completes
  // the stroke and AutoFill runs the rest up to 1.
  if (!p || fillAmount < p->completeOffset) return;
  // Must be set before CheckShapeComplete is asked, and it also makes OnStartHitCollider refuse
  // this stroke from now on.
  p->completed = true;
  p->AutoFill();
  p->SetNumbersVisibility(false);
  ReleasePath();
  if (CheckShapeComplete()) {
    shape->completed = true;
    OnShapeComplete();
  } else {
    PlayCorrectSFX();
  }
  // OnShapeComplete may have moved shape on to the next letter, so the handle is read again; a
  // shape still marked completed here means the whole entry is done.
  Shape* s = shape.Get();
  if (!s || s->completed) return;
  s->ShowPathNumbers(s->GetCurrentPathIndex());
  // A finger resting on the next stroke's start carries on into it.
  if (engine::Collider2D* start = ColliderAt(pointerWorld_, "Start")) {
    Path* next = start->gameObject()->GetComponentInParent<Path>();
    // A negative index means there is no current stroke; the check must come before the index is
    // used on paths.
    const int index = s->GetCurrentPathIndex();
    if (next && index >= 0 && s->paths[static_cast<std::size_t>(index)].Get() == next) OnStartHitCollider(start);
  }
}

void GameManager::ResetPath() {
  // Reset drains the fill, and it has to come before ReleasePath, which forgets which stroke it
  // was.
  if (Path* p = path.Get()) p->Reset();
  ResetTargetQuarter();
  ReleasePath();
}

// Lets go of the stroke without changing its fill; ResetPath is the call that also empties it.
void GameManager::ReleasePath() {
  path.Reset();
  pathFillImage.Reset();
}

void GameManager::OnShapeComplete() {
  std::vector<Shape*> shapes = ShapesConcerned(shape.Get());
  CompoundShape* word = TracingBook::Get().compoundShape.Get();
  // A word with letters left moves to its next letter and returns: nothing is stored and no dialog
  // appears until the last one is traced.
  if (word && !word->IsCompleted()) {
    const int index = word->GetCurrentShapeIndex();
    shape = word->shapes[static_cast<std::size_t>(index)];
    StartAutoTracing(shape.Get());
    PlayCorrectSFX();
    return;
  }
  // The stars are read from the progress before the timer is stopped further down.
  SaveShapeStatus();
  DisableHand();
  if (engine::GameObject* b = brightEffect.Get())
    if (engine::ParticleSystem* p = b->GetComponent<engine::ParticleSystem>()) p->Stop();
  for (Shape* s : shapes)
    if (engine::Animator* a = s->GetComponent<engine::Animator>()) {
      // The animator parameter carries the name of the shape's object, which CreateShape copies
      // from the template for the entry's root; renaming a prefab therefore affects this call.
      a->SetBool(s->gameObject()->name(), false);
      a->SetTrigger("Completed");
    }
  if (Timer* t = timer.Get()) t->Stop();
  Area::Show();
  if (WinDialog* w = winDialog.Get()) w->Show();
  if (engine::Animator* next = AnimatorOf("NextButton")) next->SetBool("Select", true);
  if (engine::ParticleSystem* p = completeEffect.Get()) {
    p->Play();
    p->Emit(kBurst);
  }
  PlayOnce(completedSFX);
}

void GameManager::SaveShapeStatus() {
  const ShapesManager* m = shapesManager.Get();
  if (!m) return;
  const int id = SelectedID();
  Timer* t = timer.Get();
  Progress* progress = t ? t->progress.Get() : nullptr;
  // Without a timer or progress the result counts as ONE.
  const StarsNumber earned = progress ? progress->starsNumber : StarsNumber::ONE;
  DataManager::SaveShapeStars(*m, id, static_cast<int>(earned) + 1);
  // In an album of 26, finishing entry 25 unlocks 26, and finishing 26 unlocks nothing.
  if (id + 1 <= m->Count()) DataManager::SaveShapeLockedStatus(*m, id + 1, false);
  const std::vector<Shape*> shapes = ShapesConcerned(shape.Get());
  // The letter's position is part of what is stored, so equal stroke numbers in two letters stay
  // apart; a single shape uses 0.
  for (std::size_t c = 0; c < shapes.size(); ++c) {
    engine::Transform* paths = shapes[c]->transform()->Find("Paths");
    if (!paths) continue;
    for (engine::Transform* child : paths->children()) {
      Path* p = child->gameObject()->GetComponent<Path>();
      if (child->gameObject()->tag() != Path::kTag || !p) continue;
      int from = 0, to = 0;
      if (!Path::ParseName(child->gameObject()->name(), from, to)) {
        engine::Log::Warning("tracing: the stroke '", child->gameObject()->name(), "' has no numbers in its name: not stored");
        continue;
      }
      const engine::Image* fill = p->FillImage();
      // The stored colour is the one the pencil gave the fill when the stroke was started, or
      // white when there is no fill image.
      DataManager::SaveShapePathColor(*m, id, static_cast<int>(c), from, to, fill ? fill->color : engine::Color::white());
    }
  }
  // One write of the store for the whole result: stars, unlock and colours land together.
  engine::Settings::Save();
}

void GameManager::NextShape() {
  const ShapesManager* m = shapesManager.Get();
  if (!m) return;
  const int id = SelectedID();
  const int count = m->Count();
  // With 26 entries, ID 25 opens 26 if it is unlocked, and ID 26 goes back to the album scene. An
  // ID outside the album just plays the locked sound.
  if (id >= 1 && id < count) {
    if (DataManager::IsShapeLocked(*m, id + 1)) {
      PlayOnce(lockedSFX);
      return;
    }
    TracingBook::Get().selectedShapeID = id + 1;
    CreateShape();
  } else if (id == count) {
    if (UIEvents* events = UIEvents::Instance()) events->LoadAlbumScene();
  } else {
    PlayOnce(lockedSFX);
  }
}

void GameManager::PreviousShape() {
  const ShapesManager* m = shapesManager.Get();
  if (!m) return;
  const int id = SelectedID();
  // Going back needs no lock check. From ID 2 it opens 1; at ID 1 the locked sound plays and the
  // screen stays as it is.
  if (id >= 2 && id <= m->Count()) {
    TracingBook::Get().selectedShapeID = id - 1;
    CreateShape();
  } else {
    PlayOnce(lockedSFX);
  }
}

// Starts the same entry again on the existing copy instead of building a new one: flags, hints and
// fills are put back, and a word returns to its first letter.
void GameManager::ResetShape() {
  if (engine::ParticleSystem* p = completeEffect.Get()) p->Stop();
  if (engine::Animator* next = AnimatorOf("NextButton")) next->SetBool("Select", false);
  Area::Hide();
  if (WinDialog* w = winDialog.Get()) w->Hide();
  ReleasePath();
  ResetTargetQuarter();
  const bool isWord = TracingBook::Get().compoundShape.Get() != nullptr;
  std::vector<Shape*> shapes = ShapesConcerned(shape.Get());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    Shape* s = shapes[i];
    s->completed = false;
    if (engine::Animator* a = s->GetComponent<engine::Animator>()) a->SetBool("Completed", false);
    s->CancelInvoke();
    s->DisableTracingHand();
    // The strokes are marked untraced before StartAutoTracing asks for the current index, so the
    // numbers start from the cleared state.
    for (Path* p : s->gameObject()->GetComponentsInChildren<Path>(true)) p->Reset();
    // Runs once per entry: for the single shape, or for the first letter of a word, which also
    // becomes the active shape again.
    if (!isWord || i == 0) {
      if (isWord) shape = s;
      StartAutoTracing(s);
    }
    s->Spell();
  }
  if (Timer* t = timer.Get()) t->Reset();
}

// The strings are the names under which the members are registered, so they must stay in step with
// the data that uses them. Run-time state such as shape and path is not registered.
BRAMBLET_REGISTER(GameManager, "Letterwood.GameManager", engine::Component) {
  t.Field("isRunning", &GameManager::isRunning);
  t.Field("currentPencil", &GameManager::currentPencil);
  t.Field("shapeOrder", &GameManager::shapeOrder);
  t.Field("writeText", &GameManager::writeText);
  t.Field("shapeParent", &GameManager::shapeParent);
  t.Field("hand", &GameManager::hand);
  t.Field("brightEffect", &GameManager::brightEffect);
  t.Field("completeEffect", &GameManager::completeEffect);
  t.Field("timer", &GameManager::timer);
  t.Field("winDialog", &GameManager::winDialog);
  t.Field("completedSFX", &GameManager::completedSFX);
  t.Field("correctSFX", &GameManager::correctSFX);
  t.Field("lockedSFX", &GameManager::lockedSFX);
  t.Field("shapePicture", &GameManager::shapePicture);
  t.Method("CreateShape", &GameManager::CreateShape);
  t.Method("NextShape", &GameManager::NextShape);
  t.Method("PreviousShape", &GameManager::PreviousShape);
  t.Method("ResetShape", &GameManager::ResetShape);
  t.Method("EnableHand", &GameManager::EnableHand);
  t.Method("DisableHand", &GameManager::DisableHand);
  t.Method("SetHandDefaultSize", &GameManager::SetHandDefaultSize);
  t.Method("SetHandClickSize", &GameManager::SetHandClickSize);
  t.Method("EnableGameManager", &GameManager::EnableGameManager);
  t.Method("DisableGameManager", &GameManager::DisableGameManager);
  t.Method("SetShapeOrderColor", &GameManager::SetShapeOrderColor);
}

}  // namespace Letterwood
