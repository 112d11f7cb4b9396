#pragma once
// Text: a UTF-8 label drawn in a RectTransform's rectangle through the engine's text module
// (Latin letters in the primary font, CJK in the CJK font). fontSize is the em size in canvas
// units; the text is rasterised at the pixel size it covers on the screen, so it stays sharp on
// every screen. Lines wrap at the rectangle's width (unless wrap is off) and the block is placed
// by `alignment`; lines that do not fit the height overflow it rather than vanish.
//
// The rasterised pictures are cached: only a change of the text, size, style, wrapping width or
// outline width rasterises again. Colours are tints of the cached pictures (white coverage), so
// changing `color` or `outlineColor` costs nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/reflect/enum_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

enum class FontStyle { Normal, Bold };

template <> struct EnumNames<FontStyle> {
  static constexpr std::pair<FontStyle, const char*> values[] = {{FontStyle::Normal, "Normal"},
                                                                 {FontStyle::Bold, "Bold"}};
};

class Text : public Graphic {
 public:
  Text();
  ~Text() override;

  std::string text;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;  // baseline distance as a multiple of the font's
  bool wrap = true;       // false: lines only break at line breaks
  float outlineWidth = 0;  // canvas units around every glyph; 0: no outline
  Color outlineColor{0, 0, 0, 0.5f};

  // Game-code spelling of `text = value`.
  void SetText(std::string value) { text = std::move(value); }

  // Size of the text block as last drawn, in canvas units (0 x 0 before the first drawing).
  Vector2 preferredSize() const { return preferredSize_; }
  // How many times the text was rasterised (cache checks in tests).
  std::uint64_t rasterCount() const { return rasterCount_; }

  void Draw(UiDrawContext& ctx, const Rect& rect) override;

 private:
  struct Key {
    std::string text;
    int pixelSize = 0;
    int maxWidth = 0;
    int outlinePx = 0;
    int align = 0;
    bool bold = false;
    float lineSpacing = 1;
    std::uint64_t fontGeneration = 0;
  };
  bool Rasterise(const Key& key);

  Key key_;
  bool hasRaster_ = false;
  std::unique_ptr<Texture> fill_;
  std::unique_ptr<Texture> outline_;
  int pictureWidth_ = 0, pictureHeight_ = 0;
  Vector2 preferredSize_;
  std::uint64_t rasterCount_ = 0;
};

}  // namespace engine
