#pragma once

#include "Database.h"
#include "SessionsModel.h"
#include "TextGridModel.h"
#include "WeaponsModel.h"

#include <QColor>
#include <QDate>

#include <QObject>
#include <QString>

#include <functional>

// Owns the one connection, its transaction and the one query through which every statement of
// the program runs, and the conventions by which writes are run and their errors reported.
class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(QObject* parent = nullptr);
    ~TDataModule1() override;

    Connection SQLite1Connection;
    Transaction SQLTransaction1{SQLite1Connection};
    Query SQLQuery1{SQLite1Connection, SQLTransaction1};

    // Opens an existing logbook and starts the transaction. Never creates a file: a path that is
    // missing, not a regular file, not an SQLite database, truncated, or an SQLite database
    // without the logbook's tables gives false and leaves the disk as it was.
    bool OpenDataBase(const QString& path);
    // Closes the query, ends the transaction (rolling back what is not committed), closes the file.
    void CloseDataBase();
    bool isOpen() const { return SQLite1Connection.isOpen(); }

    // The key of the last row inserted on this connection; key is -1 when the table is empty.
    // False (key -1) on any error; nothing is shown.
    bool GetLastId(int& key, const QString& table);
    // Commits the open transaction if any, runs VACUUM and begins a new transaction.
    bool CompactDataBase();

    // The five statement patterns. A write runs `statements` (one or more setSql/bind/exec on
    // SQLQuery1) inside one transaction and commits; on error it rolls back and shows
    // errorPrefix followed by SQLite's message in a plain box, then returns false.
    enum class WriteKind {
        Insert, // rolls back any open transaction, then starts one
        Update, // starts a transaction when none is active
        Delete, // same as Update; the caller has already asked for confirmation
        Batch,  // same as Update; an error is rolled back and rethrown (all or nothing)
    };
    using Statements = std::function<void(Query&)>;
    bool Write(WriteKind kind, const QString& errorPrefix, const Statements& statements);

    // The seven tables of a logbook.
    static const QStringList& LogbookTables();

    // ---- The main window's two views -------------------------------------------------------
    WeaponsModel GridArmes;
    SessionsModel GridSessions;
    TextGridModel GridStats{4, 4};
    TextGridModel GridEntretien{4, 2};

    // The weapon title panel above the sessions.
    struct Title {
        QString caption;
        int color = EmptyTitleColor;
    };
    static constexpr int EmptyTitleColor = 6052956; // #5C5C5C
    Title TitleArme;
    void SetTitleArme(const QString& caption, int color);

    // Maintenance alerts: the count since a cleaning is above the weapon's threshold.
    struct Alerts {
        bool decuivrant = false;
        bool decarbonant = false;
        bool mds = false;
    };
    Alerts EntretienAlerts;

    void ClearGridArmes();
    void LoadGridArmes();
    void ClearEntretien();
    void LoadEntretien(int key, int maxDecuivrant, int maxDecarbonant, int maxModerateur);
    void ClearSessionsView();
    // The sessions of a weapon over the period `periodIndex` ends on `today`.
    void LoadGridSessions(int key, int periodIndex, bool ascending, const QDate& today);
    void LoadStatsArme(int key);
    void ComputeStatsVue();

Q_SIGNALS:
    void titleArmeChanged();
    void entretienAlertsChanged();
    // The sessions view was emptied: the details and amounts shown beside it go too.
    void sessionsViewCleared();

private:
    bool hasLogbookTables();
};
