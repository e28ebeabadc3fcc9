// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli: the command-line companion of Carnetir, on the core library only.

#include "CliCommand.h"
#include "CliText.h"
#include "CommandTable.h"

#include "data/Formats.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace Text = CliText;

namespace {

// The tool speaks French on standard error; the library's own warnings (fonts, platform, runtime
// folder) are not for its user and never mix with its messages.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        CliCommand::err(message);
        std::abort();
    }
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietQtMessages);
    const CommandRow* command = argc > 1 ? CommandTable::find(QString::fromLocal8Bit(argv[1])) : nullptr;
    // Documents are laid out with real fonts, which only a GUI application has; it never needs a
    // display here.
    std::unique_ptr<QCoreApplication> app;
    if (command && command->printsDocuments) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    Formats::useFrenchWithoutASystemLanguage();
    QCoreApplication::setApplicationName(Text::Tool);
    QCoreApplication::setApplicationVersion(QStringLiteral(CARNETIR_VERSION));

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        CliCommand::err(Text::NoCommand);
        CliCommand::err(Text::SeeHelp);
        return ExitCode::Usage;
    }
    const QString first = arguments.at(1);
    if (first == QLatin1String("-h") || first == QLatin1String("--help")) {
        CliCommand::out(CommandTable::toolHelp());
        return ExitCode::Success;
    }
    if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        CliCommand::out(Text::Tool + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                        QLatin1Char('\n'));
        return ExitCode::Success;
    }
    if (!command) {
        CliCommand::err(Text::UnknownCommand.arg(first));
        CliCommand::err(Text::SeeHelp);
        return ExitCode::Usage;
    }
    const int code = command->make()->run(first, arguments.mid(2));
    // Results that could not be written are no results: a full disk or a closed pipe fails the run.
    if (CliCommand::outputFailed()) {
        CliCommand::err(Text::StandardOutputFailed);
        return ExitCode::Failure;
    }
    return code;
}
