#pragma once

#include <QFontMetricsF>
#include <map>
#include <string>
#include <utility>

#include "host/TextLayout.h"

namespace omok {

// The host's text layout measured in the installed fonts, as Qt sets them. Each font's metrics
// are made once for as long as the measure lives.
class FontMeasure final : public TextMeasure {
 public:
  double width(const PixelFont& font, std::string_view text) override;
  Metrics metrics(const PixelFont& font) override;
  PixelFont font(const Font& design) override;

 private:
  const QFontMetricsF& of(const PixelFont& font);
  std::map<std::pair<std::string, int>, QFontMetricsF> fonts_;
};

}  // namespace omok
