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
  for (const Choice& c : choices()) {
    QString chosen = c.candidates.back();
    for (const QString& candidate : c.candidates)
      if (QFontDatabase::hasFamily(candidate)) {
        chosen = candidate;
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
