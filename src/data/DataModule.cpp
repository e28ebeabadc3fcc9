#include "DataModule.h"

#include "Prompt.h"

#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QSet>
#include <QtEndian>

namespace {

// Looks at the 100-byte header before SQLite does: a file that is not an SQLite database, or
// one shorter than its header says, is refused without handing it to SQLite at all.
bool looksLikeCompleteDatabase(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false;
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    quint32 pageSize = qFromBigEndian<quint16>(h + 16);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return false;
    if (size < qint64(pageSize))
        return false;
    const quint32 changeCounter = qFromBigEndian<quint32>(h + 24);
    const quint32 pageCount = qFromBigEndian<quint32>(h + 28);
    const quint32 validFor = qFromBigEndian<quint32>(h + 92);
    if (pageCount != 0 && changeCounter == validFor && qint64(pageCount) * pageSize > size)
        return false;
    return true;
}

class BusyCursor {
public:
    BusyCursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            active_ = true;
        }
    }
    ~BusyCursor() {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_ = false;
};

} // namespace

TDataModule1::TDataModule1(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DataModule1"));
}

TDataModule1::~TDataModule1() {
    CloseDataBase();
}

const QStringList& TDataModule1::LogbookTables() {
    static const QStringList tables{QStringLiteral("T_ARMES"),    QStringLiteral("T_SESSIONS"),
                                    QStringLiteral("T_MUNITIONS"), QStringLiteral("T_OPTIQUES"),
                                    QStringLiteral("T_STANDS"),    QStringLiteral("T_EPREUVES"),
                                    QStringLiteral("T_NOTES")};
    return tables;
}

bool TDataModule1::hasLogbookTables() {
    QSet<QString> found;
    SQLQuery1.setSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    SQLQuery1.open();
    while (!SQLQuery1.eof()) {
        found.insert(SQLQuery1.textAt(0).toUpper());
        SQLQuery1.next();
    }
    SQLQuery1.close();
    for (const QString& table : LogbookTables())
        if (!found.contains(table))
            return false;
    return true;
}

bool TDataModule1::OpenDataBase(const QString& path) {
    try {
        CloseDataBase();
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists() || !info.isFile() || !looksLikeCompleteDatabase(path))
            return false;
        SQLite1Connection.open(path);
        if (!hasLogbookTables()) {
            CloseDataBase();
            return false;
        }
        SQLTransaction1.start();
        return true;
    } catch (const DbError&) {
        CloseDataBase();
        return false;
    }
}

void TDataModule1::CloseDataBase() {
    SQLQuery1.close();
    try {
        SQLTransaction1.end();
    } catch (const DbError&) {
        // Closing the connection rolls back whatever is left.
    }
    SQLite1Connection.close();
}

bool TDataModule1::GetLastId(int& key, const QString& table) {
    key = -1;
    try {
        // The table name is pasted into the text: only the logbook's own tables are accepted.
        if (!LogbookTables().contains(table, Qt::CaseInsensitive))
            throw DbError(QStringLiteral("Table inconnue : %1").arg(table));
        if (SQLTransaction1.active())
            SQLTransaction1.rollback();
        SQLTransaction1.start();
        SQLQuery1.setSql(QStringLiteral("SELECT DISTINCT last_insert_rowid() AS F_lastid FROM ") + table);
        SQLQuery1.open();
        if (!SQLQuery1.eof())
            key = SQLQuery1.fieldInt("F_lastid");
        SQLQuery1.close();
        SQLTransaction1.commit();
        return true;
    } catch (const DbError&) {
        SQLQuery1.close();
        try {
            SQLTransaction1.rollback();
        } catch (const DbError&) {
        }
        key = -1;
        return false;
    }
}

bool TDataModule1::CompactDataBase() {
    BusyCursor busy;
    SQLQuery1.close();
    try {
        if (SQLite1Connection.inTransaction())
            SQLite1Connection.execDirect(QStringLiteral("End Transaction"));
        SQLite1Connection.execDirect(QStringLiteral("Vacuum"));
        SQLite1Connection.execDirect(QStringLiteral("Begin Transaction"));
        return true;
    } catch (const DbError&) {
        try {
            if (SQLite1Connection.isOpen() && !SQLite1Connection.inTransaction())
                SQLite1Connection.execDirect(QStringLiteral("Begin Transaction"));
        } catch (const DbError&) {
        }
        return false;
    }
}

bool TDataModule1::Write(WriteKind kind, const QString& errorPrefix, const Statements& statements) {
    try {
        SQLQuery1.close();
        if (kind == WriteKind::Insert && SQLTransaction1.active())
            SQLTransaction1.rollback();
        SQLTransaction1.start();
        statements(SQLQuery1);
        SQLQuery1.close();
        SQLTransaction1.commit();
        return true;
    } catch (const DbError& e) {
        SQLQuery1.close();
        try {
            SQLTransaction1.rollback();
        } catch (const DbError&) {
        }
        if (kind == WriteKind::Batch)
            throw;
        prompt().plain(errorPrefix + e.message());
        return false;
    }
}
