// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry point: one copy per account, the logbook, then the main window.
#include "data/Formats.h"
#include "data/Logbook.h"
#include "documents/DocumentFiles.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/SingleInstance.h"
#include "widgets/Icons.h"
#include "widgets/QtSeam.h"

#include <QIcon>

int main(int argc, char** argv) {
    CarnetirApplication app(argc, argv);
    Formats::useFrenchWithoutASystemLanguage();
    CarnetirApplication::installQtTranslations(app);
    app.setWindowIcon(Icons::get("carnetir"));

    QtSeam seam;
    Prompt::install(&seam);

    SingleInstance instance;
    if (!instance.start())
        return 0; // the running copy comes to the front

    // The documents opened for the desktop: those a crashed run left are swept, and this run's
    // go with it even when the session ends it.
    DocumentFiles::removeCopiesAtTermination();
    DocumentFiles::sweepCopiesOfEndedRuns();

    Logbook logbook;
    int result = 0;
    {
        MainWindow window(logbook);
        QObject::connect(&instance, &SingleInstance::otherInstance, &window,
                         &MainWindow::anotherInstanceStarted);
        window.show();
        result = app.exec();
    } // the main window goes first, then the logbook
    return result;
}
