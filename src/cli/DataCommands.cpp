// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli verifier, sauvegarder and exporter: looking at a logbook, copying it, exporting
// its sessions. None of them writes to the logbook.

#include "CliCommand.h"
#include "CliText.h"
#include "Commands.h"

#include "data/Backup.h"
#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "data/ReadGuard.h"
#include "reports/SessionsExport.h"
#include "scores/Progression.h"

#include <memory>

namespace Text = CliText;

namespace {

// The number of rows of a table; "illisible" when the logbook is damaged and the table cannot be
// counted: the integrity report says why.
QString countRows(Query& query, const QString& table, bool damaged) {
    try {
        ReadGuard read{query};
        query.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        query.open();
        return QString::number(query.intAt(0));
    } catch (const DbError&) {
        if (!damaged)
            throw;
        return Text::Unreadable;
    }
}

} // namespace

namespace Commands {

int verify(const QStringList& arguments) {
    CliCommand command(QStringLiteral("verifier"), Text::VerifyHelp, arguments);
    if (const auto done = command.parse(1))
        return *done;
    const QString path = command.positionals().at(0);
    Logbook logbook;
    if (const auto failed = command.openLogbook(logbook, path))
        return *failed;
    try {
        Query& query = logbook.query();
        QStringList problems;
        try {
            ReadGuard read{query};
            query.setSql(QStringLiteral("PRAGMA integrity_check"));
            for (query.open(); !query.eof(); query.next())
                problems << query.textAt(0);
        } catch (const DbError& e) {
            // Pages so damaged that the check itself stops: that is its report.
            problems << e.message();
        }
        const bool sound = problems == QStringList{QStringLiteral("ok")};
        const QString weapons = countRows(query, QStringLiteral("T_ARMES"), !sound);
        const QString sessions = countRows(query, QStringLiteral("T_SESSIONS"), !sound);
        const QString notes = countRows(query, QStringLiteral("T_NOTES"), !sound);
        CliCommand::out(Text::VerifyReport.arg(
            path, sound ? Text::IntegrityOk : problems.join(QLatin1Char('\n')), weapons, sessions, notes));
        if (!sound) {
            CliCommand::err(Text::Damaged.arg(path));
            return ExitCode::No;
        }
        return ExitCode::Success;
    } catch (const DbError& e) {
        CliCommand::err(Text::ReadFailed.arg(command.name(), path, e.message()));
        return ExitCode::Failure;
    }
}

int backup(const QStringList& arguments) {
    CliCommand command(QStringLiteral("sauvegarder"), Text::BackupHelp, arguments);
    if (const auto done = command.parse(2))
        return *done;
    const QString source = command.positionals().at(0);
    const QString destination = command.positionals().at(1);
    if (const auto refused = command.checkOutput(destination, source))
        return *refused;
    {
        // Only a logbook is copied; the check holds nothing, the program may have it open.
        Logbook logbook;
        if (const auto failed = command.openLogbook(logbook, source))
            return *failed;
    }
    QString error;
    if (!backupDatabase(source, destination, &error)) {
        CliCommand::err(Text::WriteFailed.arg(command.name(), destination, error));
        return ExitCode::Failure;
    }
    CliCommand::done(Text::BackupDone.arg(destination), destination);
    return ExitCode::Success;
}

int exportSessions(const QStringList& arguments) {
    CliCommand command(QStringLiteral("exporter"), Text::ExportHelp, arguments);
    command.addValueOption(QStringLiteral("arme"), QStringLiteral("N"));
    command.addValueOption(QStringLiteral("du"), QStringLiteral("JJ/MM/AAAA"));
    command.addValueOption(QStringLiteral("au"), QStringLiteral("JJ/MM/AAAA"));
    if (const auto done = command.parse(2))
        return *done;
    const QString path = command.positionals().at(0);
    const QString output = command.positionals().at(1);

    bool invalid = false;
    const std::optional<QDate> from = command.dateOption(QStringLiteral("du"), invalid);
    const std::optional<QDate> to = command.dateOption(QStringLiteral("au"), invalid);
    std::optional<int> weaponKey;
    if (command.isSet(QStringLiteral("arme"))) {
        bool ok = false;
        weaponKey = command.value(QStringLiteral("arme")).toInt(&ok);
        if (!ok) {
            CliCommand::err(Text::BadWeapon.arg(command.name(), command.value(QStringLiteral("arme"))));
            invalid = true;
        }
    }
    if (invalid)
        return ExitCode::Usage;
    if (from && to && *from > *to) {
        CliCommand::err(Text::BadRange.arg(command.name()));
        return ExitCode::Usage;
    }
    if (const auto refused = command.checkOutput(output, path))
        return *refused;

    // Without dates, every session whatever its stored date, as the view's "Tout".
    std::optional<Periods::Range> range;
    if (from || to)
        range = Periods::Range{from.value_or(QDate(1, 1, 1)), to.value_or(QDate(9999, 12, 31))};

    Logbook logbook;
    if (const auto failed = command.openLogbook(logbook, path))
        return *failed;
    std::vector<std::unique_ptr<SessionsModel>> models;
    std::vector<SessionsExport::Block> blocks;
    QHash<int, double> totals;
    int count = 0;
    try {
        totals = Progression::totals(logbook.query());
        LogbookViews views(logbook);
        views.loadWeapons();
        const WeaponsModel& weapons = views.weapons();
        if (weaponKey && weapons.findKey(*weaponKey) < 0) {
            CliCommand::err(Text::UnknownWeapon.arg(command.name()).arg(*weaponKey));
            return ExitCode::Usage;
        }
        for (const WeaponsModel::Row& weapon : weapons.rows()) {
            if (weaponKey && weapon.carrier.id != *weaponKey)
                continue;
            auto model = std::make_unique<SessionsModel>();
            model->setRows(views.readSessions(weapon.carrier.id, range, true));
            count += model->rowCount();
            blocks.push_back({weapon.name, model.get(), &totals});
            models.push_back(std::move(model));
        }
    } catch (const DbError& e) {
        CliCommand::err(Text::ReadFailed.arg(command.name(), path, e.message()));
        return ExitCode::Failure;
    }
    logbook.close();

    QString error;
    if (!SessionsExport::writeCsv(output, blocks, !weaponKey, &error)) {
        CliCommand::err(Text::WriteFailed.arg(command.name(), output, error));
        return ExitCode::Failure;
    }
    CliCommand::done(Text::ExportDone.arg(count).arg(output), output);
    return ExitCode::Success;
}

} // namespace Commands
