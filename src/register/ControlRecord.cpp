// SPDX-License-Identifier: GPL-3.0-or-later
// The control of one session: read, save, remove.
#include "ControlRecord.h"

#include "data/ReadGuard.h"
#include "data/RowRead.h"
#include "data/Tables.h"

namespace {

// Every text the control's writes report.
namespace Text {
const QString ControllerRequired = QStringLiteral("Le nom du contrôleur est obligatoire.");
} // namespace Text

const char kTable[] = "T_CONTROLES";

// Empty texts are stored as NULL in the optional columns, so other programs see "no club".
void bindOptional(Query& query, const char* name, const QString& value) {
    if (value.trimmed().isEmpty())
        query.bindNull(name);
    else
        query.bindText(name, value.trimmed());
}

} // namespace

std::optional<ControlRecord> ControlRecord::read(Query& query, int sessionKey) {
    if (!Tables::exists(query, kTable))
        return std::nullopt;
    ReadGuard read{query};
    if (!RowRead::openByKey(query,
                            QStringLiteral("SELECT F_controleur, F_club, F_observations FROM T_CONTROLES "
                                           "WHERE F_idsession = :idsession"),
                            "idsession", sessionKey))
        return std::nullopt;
    return RowRead::columns(query, &ControlRecord::controleur, &ControlRecord::club,
                            &ControlRecord::observations);
}

void ControlRecord::save(Query& query, int sessionKey) const {
    // A control without its controller is no control: refusing it here keeps a half-filled
    // entry from ever reaching the register, whichever window sent it.
    if (controleur.trimmed().isEmpty())
        throw DbError(Text::ControllerRequired);
    Tables::create(query, Schema::Feature::Register);
    query.setSql(
        QStringLiteral("INSERT INTO T_CONTROLES (F_idsession, F_controleur, F_club, F_observations) "
                       "VALUES (:idsession, :controleur, :club, :observations) "
                       "ON CONFLICT (F_idsession) DO UPDATE SET F_controleur = excluded.F_controleur, "
                       "F_club = excluded.F_club, F_observations = excluded.F_observations"));
    query.bindInt("idsession", sessionKey);
    query.bindText("controleur", controleur.trimmed());
    bindOptional(query, "club", club);
    bindOptional(query, "observations", observations);
    query.exec();
}

void ControlRecord::remove(Query& query, int sessionKey) {
    if (!Tables::exists(query, kTable))
        return;
    query.setSql(QStringLiteral("DELETE FROM T_CONTROLES WHERE F_idsession = :idsession"));
    query.bindInt("idsession", sessionKey);
    query.exec();
}
