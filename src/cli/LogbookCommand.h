// SPDX-License-Identifier: GPL-3.0-or-later
// A carnetir-cli command on a logbook, its first argument: the logbook opened read-only or for
// writing, as the command declares, and every reason it cannot be opened said the same way.
#pragma once

#include "CliCommand.h"

class Logbook;

class LogbookCommand : public CliCommand {
protected:
    enum class Access { ReadOnly, Write };

    LogbookCommand(const QString& help, int positionals, Access access);

    // How this run opens the logbook; a command may decide it from its options.
    virtual Access access() const { return access_; }
    // The work on the open logbook. A failed read (DbError) is said by the base.
    virtual int executeWithLogbook(Logbook& logbook) = 0;

    const QString& logbookPath() const { return argument(0); }
    // True when `file` is the logbook, under any name (a link, another path).
    bool isTheLogbook(const QString& file) const;
    // A usage error when `output` is the logbook itself.
    std::optional<int> checkOutput(const QString& output) const;

private:
    int execute() final;
    // On failure says why and gives the exit code (NotALogbook, or Failure for a file that cannot
    // be read, is being written, or holds a write cut short).
    std::optional<int> openReadOnly(Logbook& logbook) const;
    std::optional<int> openForWriting(Logbook& logbook) const;

    Access access_;
};
