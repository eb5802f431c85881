#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>

#include "ui/windows/Fonts.h"

namespace omok {
namespace {

TEST(Fonts, EveryDesignFamilyMapsToAnInstalledFontWithHangul) {
  for (const char* design : {"굴림", "굴림체", "궁서", "개성체", "굵은다빈체", "휴먼엽서체", "없는글꼴"}) {
    SCOPED_TRACE(design);
    const QString family = Fonts::family(design);
    EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
    const QFont font = Fonts::font(Font{design, 12, false});
    // The family itself draws Hangul: no fallback, no tofu boxes.
    const QRawFont raw = QRawFont::fromFont(font);
    for (char32_t ch : {U'토', U'롱', U'오', U'목', U'초'}) EXPECT_TRUE(raw.supportsCharacter(ch));
  }
}

TEST(Fonts, DistinctDesignFamiliesKeepDistinctLooks) {
  EXPECT_NE(Fonts::family("굴림"), Fonts::family("궁서"));
  EXPECT_NE(Fonts::family("굴림"), Fonts::family("굴림체"));
  EXPECT_NE(Fonts::family("굴림"), Fonts::family("개성체"));
}

// Installing looks nothing up (the first window maps without waiting for the font database);
// the first need does, and from then on boxes and menus speak Korean in the game's own family.
TEST(Fonts, LookedUpOnFirstNeedAndThenTheApplicationFontIsKorean) {
  const QFont qtsOwn(QStringLiteral("Qt's own"));
  for (const bool byLookUp : {false, true}) {
    SCOPED_TRACE(byLookUp ? "lookUp" : "a family asked for");
    QGuiApplication::setFont(qtsOwn);
    Fonts::install();
    EXPECT_EQ(QGuiApplication::font().family(), qtsOwn.family());
    if (byLookUp) Fonts::lookUp();
    const QString gulim = Fonts::family("굴림");
    EXPECT_EQ(QGuiApplication::font().family(), gulim);
    EXPECT_EQ(QGuiApplication::font().pixelSize(), Fonts::pixelSize(9));
  }
}

TEST(Fonts, PointsBecomePixelsAt96Dpi) {
  struct Case {
    double points;
    int pixels;
  };
  for (Case c : {Case{9, 12}, Case{8.25, 11}, Case{12, 16}, Case{14.25, 19}, Case{15.75, 21}, Case{18, 24},
                 Case{20.25, 27}, Case{36, 48}, Case{72, 96}}) {
    EXPECT_EQ(Fonts::pixelSize(c.points), c.pixels) << c.points;
    EXPECT_EQ(Fonts::font(Font{"굴림", c.points, true}).pixelSize(), c.pixels) << c.points;
  }
  EXPECT_TRUE(Fonts::font(Font{"개성체", 18, true}).bold());
}

}  // namespace
}  // namespace omok
