// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: program identity, Qt's French texts, and the top-level error handler.
#pragma once

#include <QApplication>

// The application object. Its notify() is the top-level error handler: an exception that escapes
// any event handler is shown in an error box and the program goes on.
class CarnetirApplication : public QApplication {
    Q_OBJECT
public:
    CarnetirApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the text of an exception that escaped a handler.
    static void reportException(const std::exception_ptr& error);

    // Loads Qt's own French texts (file and colour dialogs, calendar). False when not found.
    static bool installQtTranslations(QCoreApplication& app);
};
