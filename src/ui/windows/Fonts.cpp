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

std::map<std::string, QString>& mapping() {
  static std::map<std::string, QString> m;
  return m;
}

QString& fallback() {
  static QString f = QStringLiteral("NanumGothic");
  return f;
}

}  // namespace

void Fonts::install() {
  // hasFamily also knows a family by its Korean name, which some locales list instead.
  auto has = [](const QString& name) { return QFontDatabase::hasFamily(name); };
  mapping().clear();
  for (const FontChoice& c : fontChoices()) {
    QString chosen = QString::fromStdString(c.candidates.back());
    for (const std::string& candidate : c.candidates)
      if (has(QString::fromStdString(candidate))) {
        chosen = QString::fromStdString(candidate);
        break;
      }
    mapping()[c.design] = chosen;
  }
  fallback() = mapping()["굴림"];
  // Dialogs and menus speak Korean too.
  QFont base(fallback());
  base.setPixelSize(pixelSize(9));
  QGuiApplication::setFont(base);
}

QString Fonts::family(const std::string& designFamily) {
  auto it = mapping().find(designFamily);
  return it != mapping().end() ? it->second : fallback();
}

int Fonts::pixelSize(double points) {
  return fontPixels(points);
}

QFont Fonts::font(const Font& f) {
  QFont q(family(f.family));
  q.setPixelSize(pixelSize(f.pointSize));
  q.setBold(f.bold);
  q.setStyleStrategy(QFont::PreferAntialias);
  return q;
}

}  // namespace omok
