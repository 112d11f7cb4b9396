/*
 * Fills the song list from the shared song book the first time the panel is enabled. OnEnable runs
 * Layout once; Layout clones the template item for the later songs, with ItemPosition giving the
 * place and ItemLabel the caption. An item's index in SongItemArray is its song's index in the
 * book.
 */
#include "games/music/song_select_panel.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/text.h"
#include "games/music/song_manager.h"

namespace music {

namespace {
// Screens wider than 17:9 put the close button further right.
constexpr float kWideAspect = 1.8888888f;
}

// In UTF-8 a six-character name of three bytes each is cut at byte 12, after its fourth character;
// a name of exactly five stays whole.
std::string SongSelectPanel::ItemLabel(int index, const std::string& name) {
  // Names count in characters, not bytes (they are Chinese).
  std::size_t characters = 0, cutAt = name.size();
  for (std::size_t i = 0; i < name.size(); ++i) {
    if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;  // a continuation byte
    if (characters == 4) cutAt = i;
    ++characters;
  }
  const std::string shown = characters > 5 ? name.substr(0, cutAt) + "..." : name;
  return std::to_string(index + 1) + "." + shown;
}

// Items fill a column downwards before the next one starts. With the default values item 9 is
// column 1, row 2: x = -550 + 553 = 3 and y = 290 - 228 = 62.
engine::Vector2 SongSelectPanel::ItemPosition(int i) const {
  // Guards the division and remainder below against zero.
  if (maxY <= 0) return {x0, y0};
  return {x0 + static_cast<float>(i / maxY) * dx, y0 + static_cast<float>(i % maxY) * dy};
}

void SongSelectPanel::OnEnable() {
  if (!laidOut_) Layout();
}

void SongSelectPanel::Layout() {
  // Set before the work, so a panel without a template is not laid out again on the next enable.
  laidOut_ = true;
  engine::Engine& e = engine::Engine::Current();
  const float aspect = e.screenHeight() > 0 ? static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight()) : 0;
  if (engine::GameObject* close = songPanelClose.Get())
    close->transform()->SetLocalPosition({aspect > kWideAspect ? 975.0f : 800.0f, 455, 1});
  const SongManager& book = SongManager::Instance();
  engine::GameObject* item = SongItem.Get();
  // Sized before the template check, so each book index has a slot even when no item can be made.
  SongItemArray.assign(static_cast<std::size_t>(book.Count()), {});
  if (!item) return;
  SongItemArray[0] = item;
  engine::Transform* parent = item->transform()->parent();
  for (int i = 1; i < book.Count(); ++i) {
    const Song* song = book[i];
    engine::GameObject* copy = e.Instantiate(item, parent);
    copy->SetName("songItem" + song->Name);
    engine::Vector2 p = ItemPosition(i);
    copy->transform()->SetLocalPosition({p.x, p.y, item->transform()->localPosition().z});
    if (auto* label = copy->GetComponentInChildren<engine::Text>(true)) label->SetText(ItemLabel(i, song->Name));
    SongItemArray[static_cast<std::size_t>(i)] = copy;
  }
}

BRAMBLET_REGISTER(SongSelectPanel, "SongSelectPanel", engine::Component) {
  t.Field("songPanelClose", &SongSelectPanel::songPanelClose);
  t.Field("SongItem", &SongSelectPanel::SongItem);
  t.Field("NextMode", &SongSelectPanel::NextMode);
  t.Field("dx", &SongSelectPanel::dx);
  t.Field("dy", &SongSelectPanel::dy);
  t.Field("maxY", &SongSelectPanel::maxY);
  t.Field("x0", &SongSelectPanel::x0);
  t.Field("y0", &SongSelectPanel::y0);
}

}  // namespace music
