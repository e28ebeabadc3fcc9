// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli: the command-line companion of Carnetir, on the core library only.

#include "CliCommand.h"
#include "CliText.h"
#include "Commands.h"

#include "data/Formats.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace Text = CliText;

namespace {

struct CommandEntry {
    const char* name;
    int (*run)(const QStringList&);
    bool printsDocuments; // needs fonts: a GUI application on the offscreen platform
};

const CommandEntry kCommands[] = {
    {"verifier", &Commands::verify, false},
    {"sauvegarder", &Commands::backup, false},
    {"exporter", &Commands::exportSessions, false},
    {"avis", &Commands::notice, false},
    {"releve", &Commands::record, true},
    {"stock", &Commands::stock, false},
    {"rga", &Commands::rga, false},
    {"ratelier", &Commands::rack, true},
    {"scores", &Commands::scores, false},
    {"importer", &Commands::importSessions, false},
    {"fusionner", &Commands::merge, false},
};

// The tool speaks French on standard error; the library's own warnings (fonts, platform, runtime
// folder) are not for its user and never mix with its messages.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        CliCommand::err(message);
        std::abort();
    }
}

const CommandEntry* findCommand(const char* name) {
    for (const CommandEntry& entry : kCommands)
        if (qstrcmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietQtMessages);
    const CommandEntry* command = argc > 1 ? findCommand(argv[1]) : nullptr;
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
        CliCommand::out(Text::ToolHelp);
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
    const int code = command->run(arguments.mid(2));
    // Results that could not be written are no results: a full disk or a closed pipe fails the run.
    if (CliCommand::outputFailed()) {
        CliCommand::err(Text::StandardOutputFailed);
        return ExitCode::Failure;
    }
    return code;
}
