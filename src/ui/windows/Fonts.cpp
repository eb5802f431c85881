#include "ui/windows/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "FontCuts.h"
#include "host/FontTable.h"

namespace omok {

namespace {

// The installed families, looked up on first use: filling the font database reads fontconfig's
// configuration and caches, which waits until a window needs a text.
struct Families {
  bool lookedUp = false;
  std::filesystem::path cutFolder;
  std::map<std::string, QString> chosen;
  QString fallback = QStringLiteral("NanumGothic");
  // A cut family and the installed one that draws what the cut lacks (text the player types).
  std::map<QString, QString> whole;
  std::map<QString, QString> cuts;
  std::vector<int> loaded;
};

Families& families() {
  static Families f;
  return f;
}

const Families& lookedUp() {
  Families& f = families();
  if (f.lookedUp) return f;
  f.lookedUp = true;
  // The cuts hold only the game's own texts: mapped, they keep a fraction of the whole fonts'
  // pages. A cut that will not load leaves its family to the installed font.
  if (!f.cutFolder.empty() && f.loaded.empty())
    for (const FontCut& cut : kFontCuts) {
      const std::filesystem::path file = f.cutFolder / cut.file;
      const int id = QFontDatabase::addApplicationFont(QFile::decodeName(file.c_str()));
      if (id < 0) continue;
      f.loaded.push_back(id);
      const QString family = QString::fromUtf8(cut.family);
      if (QFontDatabase::applicationFontFamilies(id).contains(family))
        f.cuts.emplace(QString::fromUtf8(cut.installed), family);
    }
  f.whole.clear();
  // hasFamily also knows a family by its Korean name, which some locales list instead.
  for (const FontChoice& c : fontChoices()) {
    QString chosen = QString::fromStdString(c.candidates.back());
    for (const std::string& candidate : c.candidates)
      if (QFontDatabase::hasFamily(QString::fromStdString(candidate))) {
        chosen = QString::fromStdString(candidate);
        break;
      }
    if (auto cut = f.cuts.find(chosen); cut != f.cuts.end()) {
      f.whole[cut->second] = chosen;
      chosen = cut->second;
    }
    f.chosen[c.design] = chosen;
  }
  f.fallback = f.chosen["굴림"];
  // Dialogs and menus speak Korean too.
  QFont base(f.fallback);
  if (auto whole = f.whole.find(f.fallback); whole != f.whole.end())
    base.setFamilies({f.fallback, whole->second});
  base.setPixelSize(Fonts::pixelSize(9));
  QGuiApplication::setFont(base);
  return f;
}

}  // namespace

void Fonts::install() {
  // Looked up again when next needed.
  families().lookedUp = false;
}

void Fonts::useCuts(const std::filesystem::path& folder) {
  Families& f = families();
  if (f.cutFolder == folder) return;
  for (const int id : f.loaded) QFontDatabase::removeApplicationFont(id);
  f.loaded.clear();
  f.cuts.clear();
  f.cutFolder = folder;
  f.lookedUp = false;
}

QString Fonts::wholeFamily(const QString& family) {
  const Families& f = lookedUp();
  auto it = f.whole.find(family);
  return it != f.whole.end() ? it->second : family;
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
  const QString family = QString::fromStdString(f.family);
  QFont q(family);
  if (const QString whole = wholeFamily(family); whole != family) q.setFamilies({family, whole});
  q.setPixelSize(f.pixels);
  q.setBold(f.bold);
  q.setStyleStrategy(QFont::PreferAntialias);
  if (stretch != 100) q.setStretch(stretch);
  return q;
}

}  // namespace omok
