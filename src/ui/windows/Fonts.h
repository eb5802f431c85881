#pragma once

#include <QFont>
#include <QString>
#include <filesystem>

#include "host/Control.h"
#include "host/TextLayout.h"

namespace omok {

// The design's Korean font names, mapped once to the families installed here.
class Fonts {
 public:
  // The installed families are looked up on first need (a text drawn or measured, or lookUp()),
  // not before: the first window maps without waiting for the font database. Call once, after
  // the application object exists.
  static void install();
  // The folder of the fonts cut to the game's texts, which stand in for the installed families
  // they were cut from; the installed one still draws any other character.
  static void useCuts(const std::filesystem::path& folder);
  // Looks the families up now, if not yet done, and makes the application's font Korean: before
  // anything Qt draws on its own with that font (a box, a menu bar).
  static void lookUp();
  // The family standing in for a design family ("굴림", "궁서", "개성체" …): the cut one, or the
  // installed one where there is no cut.
  static QString family(const std::string& designFamily);
  // The installed family a cut family was cut from; any other family itself.
  static QString wholeFamily(const QString& family);
  // Points at 96 dpi in whole pixels.
  static int pixelSize(double points);
  static QFont font(const Font& f);
  // A design font in the installed family, and such a font as Qt sets it, condensed to
  // `stretch` percent of its width.
  static PixelFont pixelFont(const Font& f);
  static QFont font(const PixelFont& f, int stretch = 100);
};

}  // namespace omok
