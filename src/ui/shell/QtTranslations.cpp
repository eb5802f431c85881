/*
 * Loads Qt's own texts for a locale and hands them to the application.
 */
#include "ui/shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace omok {

bool installQtTranslations(QTranslator& translator, const QLocale& locale) {
  if (!translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  // The application keeps only a pointer, so `translator` has to stay alive while it is installed.
  return QCoreApplication::installTranslator(&translator);
}

}  // namespace omok
