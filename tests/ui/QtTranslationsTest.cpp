/*
 * Checks that installing Qt's translations turns a stock Qt text Korean for a Korean locale, while
 * a US English locale installs nothing and leaves the source text as it is.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>

#include "ui/shell/QtTranslations.h"

namespace omok {
namespace {

// The text box's context menu, as Qt words it.
QString undo() {
  return QCoreApplication::translate("QLineEdit", "&Undo");
}

// True when at least one precomposed syllable occurs; an empty string gives false.
bool hasHangul(const QString& s) {
  return std::any_of(s.begin(), s.end(),
                     [](QChar c) { return c.unicode() >= 0xac00 && c.unicode() <= 0xd7a3; });
}

TEST(QtTranslations, AKoreanPlayerGetsQtsOwnTextsInKorean) {
  QTranslator translator;
  ASSERT_TRUE(installQtTranslations(translator, QLocale(QLocale::Korean, QLocale::SouthKorea)))
      << "Qt's Korean translations (qt6-translations-l10n) are not installed";
  EXPECT_TRUE(hasHangul(undo())) << undo().toStdString();
  // Taking the translator out must bring English back, which shows the Korean came from it.
  QCoreApplication::removeTranslator(&translator);
  EXPECT_EQ(undo(), QStringLiteral("&Undo"));
}

TEST(QtTranslations, ALanguageQtHasNoTranslationForKeepsItsEnglish) {
  QTranslator translator;
  EXPECT_FALSE(installQtTranslations(translator, QLocale(QLocale::English, QLocale::UnitedStates)));
  EXPECT_EQ(undo(), QStringLiteral("&Undo"));
}

}  // namespace
}  // namespace omok
