#pragma once

#include <QLocale>
#include <QTranslator>

namespace omok {

// Qt's own texts (a text box's context menu, its standard dialogs) in the player's language,
// from the translations installed with Qt (qtbase_LANG in Qt's translations folder), loaded into
// `translator` and installed in the application. False when Qt has none for `locale`, and Qt's
// texts stay English.
bool installQtTranslations(QTranslator& translator, const QLocale& locale = QLocale());

}  // namespace omok
