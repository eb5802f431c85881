#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <filesystem>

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

// The families a text is set in, glyph run by glyph run.
QStringList setIn(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QStringList families;
  for (const QGlyphRun& run : layout.glyphRuns()) families << run.rawFont().familyName();
  return families;
}

const char* const kDesigns[] = {"굴림", "굴림체", "궁서", "개성체", "굵은다빈체", "휴먼엽서체"};

// The fonts cut to the game's texts stand in for the installed ones: the game's own words come
// from the cut, and what the player types that no text of the game holds from the installed
// family behind it, never a box.
TEST(Fonts, CutFamiliesSetTheGamesTextsAndTheInstalledOnesTheRest) {
#ifndef OMOK_FONTS_CUT
  GTEST_SKIP() << "the build cut no fonts (no fontTools)";
#endif
  Fonts::useCuts(std::filesystem::path(OMOK_TEST_ASSETS) / "fonts");
  for (const char* design : kDesigns) {
    SCOPED_TRACE(design);
    const QFont font = Fonts::font(Font{design, 12, false});
    const QString cut = Fonts::family(design);
    const QString whole = Fonts::wholeFamily(cut);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("omok "))) << cut.toStdString();
    EXPECT_NE(whole, cut);
    EXPECT_EQ(font.families(), QStringList({cut, whole}));
    const QRawFont raw = QRawFont::fromFont(font);
    EXPECT_EQ(raw.familyName(), cut);
    for (char32_t ch : {U'토', U'롱', U'오', U'목', U'A', U'?'}) EXPECT_TRUE(raw.supportsCharacter(ch));
    // Syllables no text of the game holds.
    for (char32_t ch : {U'뷁', U'똠'}) EXPECT_FALSE(raw.supportsCharacter(ch));
    EXPECT_EQ(setIn(font, QStringLiteral("오목")), QStringList{cut});
    EXPECT_EQ(setIn(font, QStringLiteral("뷁")), QStringList{whole});
  }
  EXPECT_EQ(QGuiApplication::font().families(),
            QStringList({Fonts::family("굴림"), Fonts::wholeFamily(Fonts::family("굴림"))}));
}

QImage drawn(const QFont& font, const QString& text) {
  QImage image(QFontMetrics(font).horizontalAdvance(text) + 8, QFontMetrics(font).height() + 8,
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QPointF(4, 4 + QFontMetrics(font).ascent()), text);
  return image;
}

// The cut draws the game's texts pixel for pixel as the whole font does, at the sizes the screens
// use: hinting, kerning, the glyphs' stored bounds and what the auto-hinter measures kept.
TEST(Fonts, CutsDrawTheGamesTextsAsTheWholeFontsDo) {
#ifndef OMOK_FONTS_CUT
  GTEST_SKIP() << "the build cut no fonts (no fontTools)";
#endif
  Fonts::useCuts(std::filesystem::path(OMOK_TEST_ASSETS) / "fonts");
  const QString text =
      QStringLiteral("이 게임은.......? 미술실 도움말 필살기 방금 둔 좌표 * 플레이 시간: 0초 ABC xyz");
  for (const char* design : kDesigns)
    for (const double points : {8.25, 9.0, 10.5, 12.0, 14.25, 18.0, 36.0})
      for (const bool bold : {false, true}) {
        SCOPED_TRACE(std::string(design) + " " + std::to_string(points) + (bold ? " bold" : ""));
        const PixelFont cut = Fonts::pixelFont(Font{design, points, bold});
        PixelFont whole = cut;
        whole.family = Fonts::wholeFamily(QString::fromStdString(cut.family)).toStdString();
        ASSERT_NE(whole.family, cut.family);
        EXPECT_TRUE(drawn(Fonts::font(cut), text) == drawn(Fonts::font(whole), text));
      }
}

// A folder without the cuts (a build without fontTools) leaves every family to the installed fonts.
TEST(Fonts, WithoutCutsTheInstalledFamiliesSetEverything) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  Fonts::useCuts(QFile::encodeName(empty.path()).toStdString());
  for (const char* design : kDesigns) {
    SCOPED_TRACE(design);
    const QString family = Fonts::family(design);
    EXPECT_FALSE(family.startsWith(QStringLiteral("omok "))) << family.toStdString();
    EXPECT_EQ(Fonts::wholeFamily(family), family);
    EXPECT_EQ(Fonts::font(Font{design, 12, false}).families(), QStringList{family});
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
