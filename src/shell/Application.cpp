// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: program identity, Qt's French texts, and the top-level error handler.
#include "Application.h"

#include "data/Database.h"
#include "data/Prompt.h"
#include "widgets/Icons.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

namespace {

// Every text the error handler shows.
namespace Text {
const QString UnexpectedError = QStringLiteral("Erreur inattendue");
} // namespace Text

} // namespace

CarnetirApplication::CarnetirApplication(int& argc, char** argv) : QApplication(argc, argv) {
    Icons::init();
    setApplicationName(QStringLiteral("Carnetir"));
    // No display name: the platform would append " — Carnetir" to every window title. Boxes
    // still take the application's name as their title.
    setOrganizationName(QStringLiteral("Carnetir"));
    setApplicationVersion(QStringLiteral(CARNETIR_VERSION));
    setDesktopFileName(QStringLiteral("carnetir"));
}

bool CarnetirApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportException(std::current_exception());
    }
    return false;
}

void CarnetirApplication::reportException(const std::exception_ptr& error) {
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const DbError& e) {
        text = e.message();
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = Text::UnexpectedError;
    }
    // A box can itself fail (out of memory); nothing may escape the handler.
    try {
        prompt().error(text);
    } catch (...) {
        qWarning("%s", qUtf8Printable(text));
    }
}

bool CarnetirApplication::installQtTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}
