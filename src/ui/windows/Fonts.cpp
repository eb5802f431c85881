#include "ui/windows/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace omok {

namespace {

struct Choice {
  std::string design;
  std::vector<QString> candidates;  // best first
};

// Nanum families that carry the character of each design font.
const std::vector<Choice>& choices() {
  static const std::vector<Choice> table{
      {"굴림", {"NanumGothic", "NanumBarunGothic", "NanumSquare"}},
      {"굴림체", {"NanumGothicCoding", "NanumGothic"}},
      {"돋움", {"NanumGothic", "NanumBarunGothic"}},
      {"돋움체", {"NanumGothicCoding", "NanumGothic"}},
      {"바탕", {"NanumMyeongjo", "NanumGothic"}},
      {"궁서", {"NanumMyeongjo", "NanumGothic"}},
      {"개성체", {"NanumBarunpen", "Nanum Pen Script", "NanumGothic"}},
      {"굵은다빈체", {"Nanum Brush Script", "NanumSquare", "NanumGothic"}},
      {"휴먼엽서체", {"Nanum Pen Script", "NanumBarunpen", "NanumGothic"}},
  };
  return table;
}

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
  for (const Choice& c : choices()) {
    QString chosen = c.candidates.back();
    for (const QString& candidate : c.candidates)
      if (has(candidate)) {
        chosen = candidate;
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
  return static_cast<int>(std::lround(points * kPixelsPerPoint));
}

QFont Fonts::font(const Font& f) {
  QFont q(family(f.family));
  q.setPixelSize(qMax(1, pixelSize(f.pointSize)));
  q.setBold(f.bold);
  q.setStyleStrategy(QFont::PreferAntialias);
  return q;
}

}  // namespace omok
