#pragma once

#include <QFont>
#include <QString>

#include "host/Control.h"

namespace omok {

// The design's Korean font names, mapped once to the families installed here.
class Fonts {
 public:
  // Looks up the installed families; call once, after the application object exists.
  static void install();
  // The installed family standing in for a design family ("굴림", "궁서", "개성체" …).
  static QString family(const std::string& designFamily);
  // Points at 96 dpi in whole pixels.
  static int pixelSize(double points);
  static QFont font(const Font& f);
};

}  // namespace omok
