/*
 * Runs the drawing screen with tools, colours, undo and a clear dialog, stamping a brush picture
 * into a render texture. Strokes arrive from the base class through ColorThePoint, which uses
 * currentColor and currentBrushSize; the tool buttons work only by changing these two. rtSource_
 * is the one canvas that drawing, clearing, history_ and the shown picture share, so replacing it
 * means showing it again and resizing the history. dialogOpen_, not the dialog object's active
 * state, decides whether a clear is waiting for an answer.
 */
#include "games/drawpad/ep_draw_pad_rt.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/render_texture.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "kit/tessera_audio_clips.h"
#include "kit/tessera_audio_sources.h"

namespace bramblet {

namespace {

// Time the closing animation gets before the dialog object is switched off.
constexpr float kDialogCloseSeconds = 0.25f;

void ButtonSound() {
  if (Tessera::AudioClips* clips = Tessera::AudioClips::Instance()) clips->ButtonSFX();
}

}  // namespace

void EP_DrawPadRT::Start() {
  // Read once here; with nothing stored, clearing asks no question.
  confirmClear_ = engine::Settings::GetInt(kConfirmClearKey, 0) == 1;
  history_.maxCount = maxHistoryRT;
  // A negative budget becomes 0 before the cast, which would otherwise turn it into a huge number.
  history_.budgetBytes = static_cast<std::size_t>(std::max(0, historyBudgetBytes));
  MeasureShownRect();
  WantedCanvasSize(textureW, textureH);
  // Must exist before the fill below, because ChangeCanvasColorTo does nothing without it.
  rtSource_ = std::make_shared<engine::RenderTexture>(textureW, textureH);
  rtSource_->name = "DrawPadCanvas";
  ShowCanvas();
  // The pen's colour is black from the start, whichever tool the scene starts with: with the
  // eraser first, the eraser keeps black as the pen colour to return to.
  savedColor = engine::Color::black();
  ChangeCurrentColorTo(engine::Color::black());
  ChangeCanvasColorTo(canvasColorRaw);
  currentBrushSize = rawBrushSize;
  if (!currentTool.Get()) currentTool = btnPen;
  // The null test keeps an unset tool and an unset eraser button from counting as a match.
  const bool eraserFirst = currentTool.Get() && currentTool.Get() == btnEraser.Get();
  SetToolOpacity(btnPen.Get(), eraserFirst ? 0.5f : 1.0f);
  SetToolOpacity(btnEraser.Get(), eraserFirst ? 1.0f : 0.5f);
  // Comes after black is set, because switching to the eraser saves currentColor as the pen's
  // colour.
  if (eraserFirst) ChangeToolTo("Eraser");
  if (engine::GameObject* dialog = clearDialog.Get()) dialog->SetActive(false);
  lastBackKey = false;
}

// Needed whenever rtSource_ is replaced; the picture would otherwise go on showing the old
// texture.
void EP_DrawPadRT::ShowCanvas() {
  if (engine::RawImage* image = shownImage()) image->texture = rtSource_;
}

void EP_DrawPadRT::ChangeCurrentColorTo(engine::Color color) { currentColor = color; }

void EP_DrawPadRT::ChangeCanvasColorTo(engine::Color color) {
  if (rtSource_) rtSource_->Clear(color);
}

void EP_DrawPadRT::ClearCanvas() { ChangeCanvasColorTo(canvasColorRaw); }

// The eraser is a pen in the canvas colour with a larger or smaller brush: raw size 6 with scale 3
// stamps at 18. Choosing "Eraser" twice in a row would save the canvas colour as the pen's colour,
// so callers must switch only on a real change. Other names change nothing.
void EP_DrawPadRT::ChangeToolTo(std::string toolName) {
  if (toolName == "Pen") {
    currentBrushSize = rawBrushSize;
    ChangeCurrentColorTo(savedColor);
  } else if (toolName == "Eraser") {
    savedColor = currentColor;
    currentBrushSize = rawBrushSize * eraserBrushSizeScale;
    ChangeCurrentColorTo(canvasColorRaw);
  }
}

void EP_DrawPadRT::SetToolOpacity(engine::GameObject* tool, float alpha) {
  if (!tool) return;
  if (engine::Image* image = tool->GetComponent<engine::Image>()) image->color.a = alpha;
}

void EP_DrawPadRT::OnClickPen() {
  ButtonSound();
  if (currentTool.Get() == btnPen.Get()) return;
  currentTool = btnPen;
  SetToolOpacity(btnPen.Get(), 1.0f);
  SetToolOpacity(btnEraser.Get(), 0.5f);
  ChangeToolTo("Pen");
}

void EP_DrawPadRT::OnClickEraser() {
  ButtonSound();
  // Keeps the pen's saved colour from being overwritten by a second press.
  if (currentTool.Get() == btnEraser.Get()) return;
  currentTool = btnEraser;
  SetToolOpacity(btnEraser.Get(), 1.0f);
  SetToolOpacity(btnPen.Get(), 0.5f);
  ChangeToolTo("Eraser");
}

void EP_DrawPadRT::OnClickColor(engine::Image* button) {
  if (!button) return;
  // While erasing, currentColor holds the canvas colour; a new one would make the eraser paint.
  if (currentTool.Get() && currentTool.Get() == btnEraser.Get()) return;
  ButtonSound();
  if (engine::GameObject* shadow = colorShadow.Get()) {
    // Copies a local position, so the shadow lines up only if its parent shares the button's
    // coordinate space.
    const engine::Vector3 p = button->transform()->localPosition();
    shadow->transform()->SetLocalPosition(p);
  }
  ChangeCurrentColorTo(button->color);
}

bool EP_DrawPadRT::clearDialogShown() const { return dialogOpen_; }

void EP_DrawPadRT::OnClickClear() {
  ButtonSound();
  engine::GameObject* dialog = clearDialog.Get();
  // Clears at once when there is no dialog to ask with or the setting is off.
  if (!dialog || !confirmClear_) {
    DoClear();
    return;
  }
  if (dialogOpen_) return;
  dialogOpen_ = true;
  // Drops a hide still pending from the last close. If the dialog were opened and closed again
  // within that time, the old timer would cut the new closing animation short.
  StopAllCoroutines();
  dialog->SetActive(true);
  if (engine::Animator* a = dialog->GetComponent<engine::Animator>()) a->SetTrigger("On");
}

// Clears, then uses CancelClear purely to close the dialog. The guard makes a second press during
// the closing animation do nothing.
void EP_DrawPadRT::ConfirmClear() {
  if (!dialogOpen_) return;
  DoClear();
  CancelClear();
}

void EP_DrawPadRT::CancelClear() {
  if (!dialogOpen_) return;
  ButtonSound();
  // Marked closed at once although the object stays visible for the animation, so further presses
  // are ignored.
  dialogOpen_ = false;
  engine::GameObject* dialog = clearDialog.Get();
  if (!dialog) return;
  if (engine::Animator* a = dialog->GetComponent<engine::Animator>()) a->SetTrigger("Off");
  StartCoroutine(HideDialogLater());
}

engine::Routine EP_DrawPadRT::HideDialogLater() {
  co_await engine::WaitForSeconds{kDialogCloseSeconds};
  // Looked up again after the wait, since the dialog may have gone or been reopened meanwhile.
  if (engine::GameObject* dialog = clearDialog.Get(); dialog && !dialogOpen_) dialog->SetActive(false);
}

// Cuts running strokes first, so a finger still down adds nothing to the fresh canvas, and empties
// the history together with the picture.
void EP_DrawPadRT::DoClear() {
  CancelStrokes();
  ClearCanvas();
  history_.Clear();
  if (Tessera::AudioSources* sources = Tessera::AudioSources::Instance()) sources->PlaySFXClip(clearSound, false);
}

// The click sounds even when there is no canvas yet to work on.
void EP_DrawPadRT::OnClickUndo() {
  ButtonSound();
  if (rtSource_) history_.Undo(*rtSource_);
}

void EP_DrawPadRT::OnClickRedo() {
  ButtonSound();
  if (rtSource_) history_.Redo(*rtSource_);
}

void EP_DrawPadRT::OnClickSwitch() {
  ButtonSound();
  isToolBoxOpen = !isToolBoxOpen;
  if (engine::GameObject* icon = switchIcon.Get()) {
    engine::Vector3 scale = icon->transform()->localScale();
    // Sets the sign from the state instead of flipping it, so the icon cannot fall out of step: a
    // height of 1 becomes -1 when closed and 1 when open.
    scale.y = isToolBoxOpen ? std::fabs(scale.y) : -std::fabs(scale.y);
    icon->transform()->SetLocalScale(scale);
  }
  engine::GameObject* box = toolBox.Get();
  if (!box) return;
  engine::Vector3 p = box->transform()->localPosition();
  // Moves relative to the current place, so the authored position has to match the starting value
  // of isToolBoxOpen.
  p.y += isToolBoxOpen ? toolBoxSlide : -toolBoxSlide;
  box->transform()->SetLocalPosition(p);
}

void EP_DrawPadRT::GoBack() {
  ButtonSound();
  engine::SceneManager::LoadScene("menu");
}

// An open dialog takes the key first, and the next press leaves for the menu. Both paths return
// true, so Update handles no drawing input in that frame.
bool EP_DrawPadRT::OnBackKey() {
  if (dialogOpen_) {
    CancelClear();
    return true;
  }
  engine::SceneManager::LoadScene("menu");
  return true;
}

void EP_DrawPadRT::AddToHistoryRT() {
  if (rtSource_) history_.Add(*rtSource_);
}

void EP_DrawPadRT::KeepForUndo() {
  if (rtSource_) history_.KeepForUndo(*rtSource_);
}

void EP_DrawPadRT::ColorThePoint(float x, float y) {
  if (!rtSource_) return;
  const float size = currentBrushSize;
  // The stamp's corner counts from the top: on a canvas 600 high, size 20 at (100, 200) gives x =
  // 90 and y = 600 - 200 - 10 = 390.
  const engine::Rect square{x - size * 0.5f, static_cast<float>(textureH) - y - size * 0.5f, size, size};
  rtSource_->Stamp(brush.get(), square, currentColor, engine::BlendMode::Alpha);
}

// Two stamps per pixel, truncated after multiplying: length 7.9 gives 15, under half a pixel gives
// none.
int EP_DrawPadRT::SamplesPerSegment(float distance) const { return static_cast<int>(2.0f * distance); }

void EP_DrawPadRT::ResizeCanvas(int width, int height) {
  CancelStrokes();
  auto resized = std::make_shared<engine::RenderTexture>(width, height);
  resized->name = "DrawPadCanvas";
  // Copies while rtSource_ still holds the old drawing; the move below lets go of it.
  if (rtSource_) SnapshotHistory::DrawFitted(*rtSource_, *resized, canvasColorRaw);
  else resized->Clear(canvasColorRaw);
  rtSource_ = std::move(resized);
  textureW = width;
  textureH = height;
  // Kept at the canvas's size, so that a later undo or redo works with pictures of matching
  // dimensions.
  history_.Resize(width, height, canvasColorRaw);
  ShowCanvas();
}

// Binds members to string names; renaming a member in C++ leaves its string, and whatever refers
// to that, unchanged.
BRAMBLET_REGISTER(EP_DrawPadRT, "EP_DrawPadRT", engine::Component) {
  t.Field("textureScale", &EP_DrawPadRT::textureScale);
  t.Field("canvasColorRaw", &EP_DrawPadRT::canvasColorRaw);
  t.Field("rawBrushSize", &EP_DrawPadRT::rawBrushSize);
  t.Field("currentBrushSize", &EP_DrawPadRT::currentBrushSize);
  t.Field("eraserBrushSizeScale", &EP_DrawPadRT::eraserBrushSizeScale);
  t.Field("brush", &EP_DrawPadRT::brush);
  t.Field("toolBox", &EP_DrawPadRT::toolBox);
  t.Field("colorShadow", &EP_DrawPadRT::colorShadow);
  t.Field("btnPen", &EP_DrawPadRT::btnPen);
  t.Field("btnEraser", &EP_DrawPadRT::btnEraser);
  t.Field("currentTool", &EP_DrawPadRT::currentTool);
  t.Field("isToolBoxOpen", &EP_DrawPadRT::isToolBoxOpen);
  t.Field("toolBoxSlide", &EP_DrawPadRT::toolBoxSlide);
  t.Field("switchIcon", &EP_DrawPadRT::switchIcon);
  t.Field("maxHistoryRT", &EP_DrawPadRT::maxHistoryRT);
  t.Field("historyBudgetBytes", &EP_DrawPadRT::historyBudgetBytes);
  t.Field("clearDialog", &EP_DrawPadRT::clearDialog);
  t.Field("clearSound", &EP_DrawPadRT::clearSound);
  t.Method("OnClickPen", &EP_DrawPadRT::OnClickPen);
  t.Method("OnClickEraser", &EP_DrawPadRT::OnClickEraser);
  t.Method("OnClickColor", &EP_DrawPadRT::OnClickColor);
  t.Method("OnClickClear", &EP_DrawPadRT::OnClickClear);
  t.Method("ConfirmClear", &EP_DrawPadRT::ConfirmClear);
  t.Method("CancelClear", &EP_DrawPadRT::CancelClear);
  t.Method("OnClickUndo", &EP_DrawPadRT::OnClickUndo);
  t.Method("OnClickRedo", &EP_DrawPadRT::OnClickRedo);
  t.Method("OnClickSwitch", &EP_DrawPadRT::OnClickSwitch);
  t.Method("GoBack", &EP_DrawPadRT::GoBack);
  t.Method("ClearCanvas", &EP_DrawPadRT::ClearCanvas);
  t.Method("HideDialogLater", &EP_DrawPadRT::HideDialogLater);
}

}  // namespace bramblet
