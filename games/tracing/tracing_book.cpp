/*
 * Keeps one shared state object for the book and builds it when it is first asked for.
 */
#include "games/tracing/tracing_book.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"

namespace Letterwood {

TracingBook& TracingBook::Get() {
  if (TracingBook* live = Instance()) return *live;
  engine::GameObject* go = engine::GameObject::Create("TracingBook");
  auto* book = go->AddComponent<TracingBook>();
  // Claims the place here if adding the component has not already done so through Awake, since the
  // return below dereferences the instance.
  if (!Instance()) book->ClaimInstance();
  return *Instance();
}

void TracingBook::Awake() { ClaimInstance(); }

void TracingBook::OnDestroy() { ReleaseInstance(); }

bool TracingSoundOn() { return engine::Settings::GetInt("SoundOn", 1) != 0; }

BRAMBLET_REGISTER(TracingBook, "Letterwood.TracingBook", engine::Component) {
  t.Field("shapesManagerReference", &TracingBook::shapesManagerReference);
  t.Field("selectedShapeID", &TracingBook::selectedShapeID);
}

}  // namespace Letterwood
