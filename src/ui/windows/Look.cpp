/*
 * Puts a proxy over Qt's Fusion style that answers one style hint itself and passes the others on,
 * then installs the fonts.
 */
#include "ui/windows/Look.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include "ui/windows/Fonts.h"

namespace omok {

namespace {

class PlainButtonsStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

void installLook() {
  // The application owns the proxy and the proxy its Fusion base, so nothing is deleted here.
  QApplication::setStyle(new PlainButtonsStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
  Fonts::install();
}

}  // namespace omok
