// SPDX-License-Identifier: GPL-3.0-or-later
// The shooter's file: key/value rows of T_TIREUR read and written as one record.
#include "ShooterFile.h"

#include "data/DateValue.h"
#include "data/ReadGuard.h"
#include "data/Tables.h"

#include <cmath>

namespace {

// Used only for the existence test; the statements below name the table directly.
const char kTable[] = "T_TIREUR";

} // namespace

QString ShooterFile::storedDate(const QDate& date) {
    // An invalid date gives empty text, which makes write remove the key.
    if (!date.isValid())
        return QString();
    // The Julian day number is written as text with exactly one decimal.
    return QString::number(DateValue::fromDate(date).julian(), 'f', 1);
}

QDate ShooterFile::dateFromStored(const QString& text) {
    // Blank text is no date. Numeric text is read as a stored day number, and a number that is not
    // finite or not above zero gives an invalid date without trying ISO.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDate();
    bool isNumber = false;
    const double number = t.toDouble(&isNumber);
    if (isNumber)
        return std::isfinite(number) && number > 0 ? DateValue::fromStoredNumber(number).date() : QDate();
    bool ok = false;
    const DateValue value = DateValue::fromIsoText(t, &ok);
    return ok ? value.date() : QDate();
}

ShooterFile ShooterFile::read(Query& query) {
    ShooterFile file;
    // Without the table the file stays empty and no read is opened.
    if (!Tables::exists(query, kTable))
        return file;
    ReadGuard read{query};
    query.setSql(QStringLiteral("SELECT F_cle, F_valeur FROM T_TIREUR"));
    query.open();
    for (; !query.eof(); query.next()) {
        // Keys are matched trimmed and lower-cased, so " Nom " fills nom; when two rows land on
        // the same key, the one read last wins.
        const QString key = query.textAt(0).trimmed().toLower();
        const QString value = query.textAt(1);
        if (key == QLatin1String("nom"))
            file.nom = value;
        else if (key == QLatin1String("prenom"))
            file.prenom = value;
        else if (key == QLatin1String("licence"))
            file.licence = value;
        else if (key == QLatin1String("club"))
            file.club = value;
        else if (key == QLatin1String("datecertificat"))
            file.datecertificat = dateFromStored(value);
        else if (key == QLatin1String("finlicence"))
            file.finlicence = dateFromStored(value);
        else if (key == QLatin1String("datedemande"))
            file.datedemande = dateFromStored(value);
    }
    return file;
}

void ShooterFile::write(Query& query) const {
    // Creating the register's tables first lets the first save work on a logbook that does not
    // have them yet.
    Tables::create(query, Schema::Feature::Register);
    // Texts are trimmed first, so a field holding only spaces removes its key just as an empty one
    // does.
    const std::pair<const char*, QString> values[] = {
        {"nom", nom.trimmed()},
        {"prenom", prenom.trimmed()},
        {"licence", licence.trimmed()},
        {"club", club.trimmed()},
        {"datecertificat", storedDate(datecertificat)},
        {"finlicence", storedDate(finlicence)},
        {"datedemande", storedDate(datedemande)},
    };
    for (const auto& [key, value] : values) {
        if (value.isEmpty()) {
            query.setSql(QStringLiteral("DELETE FROM T_TIREUR WHERE F_cle = :cle"));
            query.bindText("cle", QString::fromLatin1(key));
        } else {
            // The upsert replaces an existing key's value in place; only the seven keys listed
            // here are ever touched.
            query.setSql(QStringLiteral("INSERT INTO T_TIREUR (F_cle, F_valeur) VALUES (:cle, :valeur) "
                                        "ON CONFLICT (F_cle) DO UPDATE SET F_valeur = excluded.F_valeur"));
            query.bindText("cle", QString::fromLatin1(key));
            query.bindText("valeur", value);
        }
        query.exec();
    }
}

QString ShooterFile::fullName() const {
    // Both names are trimmed, and when both are empty the result is an empty text.
    const QString first = prenom.trimmed();
    const QString last = nom.trimmed();
    if (first.isEmpty())
        return last;
    if (last.isEmpty())
        return first;
    return first + QLatin1Char(' ') + last;
}
