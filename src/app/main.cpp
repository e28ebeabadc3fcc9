#include "data/Logbook.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/SingleInstance.h"
#include "widgets/Icons.h"
#include "widgets/QtSeam.h"

#include <QIcon>

int main(int argc, char** argv) {
    CarnetirApplication app(argc, argv);
    CarnetirApplication::installQtTranslations(app);
    app.setWindowIcon(Icons::get("carnetir"));

    QtSeam seam;
    Prompt::install(&seam);

    SingleInstance instance;
    if (!instance.start())
        return 0; // the running copy comes to the front

    Logbook DataModule1;
    int result = 0;
    {
        MainWindow MainForm(DataModule1);
        QObject::connect(&instance, &SingleInstance::otherInstance, &MainForm,
                         &MainWindow::anotherInstanceStarted);
        MainForm.show();
        result = app.exec();
    } // the main window goes first, then the data module
    return result;
}
