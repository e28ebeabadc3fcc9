// SPDX-License-Identifier: GPL-3.0-or-later
// The table of carnetir-cli's commands: one row per command, from which the tool finds a command,
// builds it and writes its own --help.
#pragma once

#include "CliCommand.h"

#include <QString>

#include <vector>

struct CommandRow {
    // A line of the tool's --help: how the command is called and what it does.
    struct Use {
        const char* synopsis;
        const char* summary;
    };
    const char* name;
    std::vector<Use> uses;
    CommandBuilder make;
    bool printsDocuments; // needs fonts: a GUI application on the offscreen platform
};

namespace CommandTable {

const std::vector<CommandRow>& rows();
// The row of the command called `name`; nothing for an unknown name.
const CommandRow* find(const QString& name);
// The tool's --help, its list of commands written from the rows.
QString toolHelp();

} // namespace CommandTable
