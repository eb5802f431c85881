/*
 * Measures text with Qt metrics built from the same Fonts::font that drawing uses, kept per
 * family, size and weight.
 */
#include "ui/windows/FontMeasure.h"

#include <QString>

#include "ui/windows/Fonts.h"

namespace omok {

const QFontMetricsF& FontMeasure::of(const PixelFont& font) {
  // The sign carries the weight: 12 pixels bold is keyed as -12, plain as 12.
  const std::pair<std::string, int> key{font.family, font.bold ? -font.pixels : font.pixels};
  auto it = fonts_.find(key);
  if (it == fonts_.end()) it = fonts_.emplace(key, QFontMetricsF(Fonts::font(font))).first;
  return it->second;
}

double FontMeasure::width(const PixelFont& font, std::string_view text) {
  return of(font).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

TextMeasure::Metrics FontMeasure::metrics(const PixelFont& font) {
  const QFontMetricsF& m = of(font);
  return {m.ascent(), m.height()};
}

PixelFont FontMeasure::font(const Font& design) {
  return Fonts::pixelFont(design);
}

}  // namespace omok
