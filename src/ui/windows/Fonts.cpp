#include "ui/windows/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "host/FontTable.h"

namespace omok {

namespace {

// The installed families, looked up on first use: filling the font database reads fontconfig's
// configuration and caches, which waits until a window needs a text.
struct Families {
  bool lookedUp = false;
  std::map<std::string, QString> chosen;
  QString fallback = QStringLiteral("NanumGothic");
};

Families& families() {
  static Families f;
  return f;
}

const Families& lookedUp() {
  Families& f = families();
  if (f.lookedUp) return f;
  f.lookedUp = true;
  // hasFamily also knows a family by its Korean name, which some locales list instead.
  for (const FontChoice& c : fontChoices()) {
    QString chosen = QString::fromStdString(c.candidates.back());
    for (const std::string& candidate : c.candidates)
      if (QFontDatabase::hasFamily(QString::fromStdString(candidate))) {
        chosen = QString::fromStdString(candidate);
        break;
      }
    f.chosen[c.design] = chosen;
  }
  f.fallback = f.chosen["굴림"];
  // Dialogs and menus speak Korean too.
  QFont base(f.fallback);
  base.setPixelSize(Fonts::pixelSize(9));
  QGuiApplication::setFont(base);
  return f;
}

}  // namespace

void Fonts::install() {
  // Looked up again when next needed.
  families().lookedUp = false;
}

void Fonts::lookUp() {
  lookedUp();
}

QString Fonts::family(const std::string& designFamily) {
  const Families& f = lookedUp();
  auto it = f.chosen.find(designFamily);
  return it != f.chosen.end() ? it->second : f.fallback;
}

int Fonts::pixelSize(double points) {
  return fontPixels(points);
}

QFont Fonts::font(const Font& f) {
  return font(pixelFont(f));
}

PixelFont Fonts::pixelFont(const Font& f) {
  return {family(f.family).toStdString(), pixelSize(f.pointSize), f.bold};
}

QFont Fonts::font(const PixelFont& f, int stretch) {
  QFont q(QString::fromStdString(f.family));
  q.setPixelSize(f.pixels);
  q.setBold(f.bold);
  q.setStyleStrategy(QFont::PreferAntialias);
  if (stretch != 100) q.setStretch(stretch);
  return q;
}

}  // namespace omok
