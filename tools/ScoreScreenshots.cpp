// SPDX-License-Identifier: GPL-3.0-or-later
// The demo logbook's scores in the windows that show them.
#include "ScoreScreenshots.h"

#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Periods.h"
#include "data/ReadGuard.h"
#include "data/SessionsModel.h"
#include "data/WeaponsModel.h"
#include "reports/ChartsWindow.h"
#include "scores/FormatDialog.h"
#include "scores/ProgressionChart.h"
#include "scores/ScoresDialog.h"
#include "shell/MainWindow.h"

#include <QComboBox>
#include <QRadioButton>

#include <cstdio>
#include <vector>

namespace {

// Result cached by scored(): the weapon key, the event key and its name, and the key of the
// session that has a target picture. A zero event means the lookup has not run yet.
struct Scored {
    int weapon = 0;
    int event = 0;
    QString eventName;
    int pictured = 0; // the session with a target picture
};

// Keys of the weapon's sessions in one event, oldest first. Sessions on the same date follow key
// order, so the list comes out the same on every run.
std::vector<int> sessionsOf(Logbook& logbook, int weapon, int event) {
    std::vector<int> keys;
    Query& q = logbook.query();
    ReadGuard guard{q};
    q.setSql(
        QStringLiteral("SELECT F_idx FROM T_SESSIONS WHERE F_idarme = :idarme AND F_idepreuve = :idepreuve "
                       "ORDER BY F_date, F_idx"));
    q.bindInt("idarme", weapon);
    q.bindInt("idepreuve", event);
    for (q.open(); !q.eof(); q.next())
        keys.push_back(q.intAt(0));
    return keys;
}

// The demo logbook's first weapon, its most shot event, whose format and scores the demo holds,
// and the session with a target picture.
const Scored& scored(MainWindow& main, Logbook& logbook) {
    // This static means the lookup runs once per process, and every screenshot then shows the same
    // weapon, event and session. A failed lookup exits, so nothing half-filled is ever cached.
    static Scored s;
    if (s.event > 0)
        return s;
    // Weapon row 1 of the weapons view. With no weapon the key stays 0, the event query then finds
    // nothing, and the check below exits.
    const WeaponRef* arm = main.views().weapons().carrier(WeaponsModel::modelRow(1));
    s.weapon = arm ? arm->id : 0;
    {
        Query& q = logbook.query();
        ReadGuard guard{q};
        // Counts the weapon's sessions per event and keeps the largest. Ties go to the lower event
        // key: counts of 12 for event 3 and 12 for event 5 pick event 3.
        q.setSql(QStringLiteral("SELECT S.F_idepreuve, E.F_epreuve FROM T_SESSIONS S JOIN T_EPREUVES E ON "
                                "E.F_idx = S.F_idepreuve WHERE S.F_idarme = :idarme GROUP BY S.F_idepreuve "
                                "ORDER BY COUNT(*) DESC, S.F_idepreuve LIMIT 1"));
        q.bindInt("idarme", s.weapon);
        q.open();
        if (!q.eof()) {
            s.event = q.intAt(0);
            s.eventName = q.textAt(1);
        }
    }
    // Each session with a "cible" document overwrites s.pictured, so the last such session in date
    // order wins.
    for (const int session : sessionsOf(logbook, s.weapon, s.event))
        for (const Document& d : Documents::forSession(logbook.query(), session))
            if (d.kind == QLatin1String("cible"))
                s.pictured = session;
    // Any missing piece stops the program with status 1 instead of grabbing an empty window. The
    // format must exist because formatDialog dereferences it.
    if (s.event <= 0 || s.pictured <= 0 || !ScoreStore::format(logbook.query(), s.event)) {
        std::fprintf(stderr,
                     "carnetir-screenshots: the demo's first weapon has no scored event with a target\n");
        std::exit(1);
    }
    return s;
}

} // namespace

namespace ScoreScreenshots {

QWidget* scoresDialog(MainWindow& main, Logbook& logbook) {
    const Scored& s = scored(main, logbook);
    ScoresState state;
    // The dialog starts from the pictured session's stored scores, with all of that session's
    // documents as kept pictures.
    state.scores = ScoreStore::read(logbook.query(), s.pictured);
    for (const Document& d : Documents::forSession(logbook.query(), s.pictured))
        state.keptPictures.push_back(d);
    auto* dialog = new ScoresDialog(logbook);
    dialog->setEvent(s.eventName, ScoreStore::format(logbook.query(), s.event));
    dialog->setState(state, state);
    // The bests line is computed from the event's progression as loaded up to today's date.
    dialog->setBests(ProgressionChart::bestsText(
        Progression::bests(Progression::load(logbook.query(), {s.event, 0, {}, {}}), Clock::today())));
    dialog->show();
    return dialog;
}

QWidget* formatDialog(MainWindow& main, Logbook& logbook) {
    const Scored& s = scored(main, logbook);
    auto* dialog = new FormatDialog;
    // The dereference relies on scored() having checked that the event has a format.
    dialog->setFormat(s.eventName, *ScoreStore::format(logbook.query(), s.event), false);
    dialog->show();
    return dialog;
}

QWidget* progression(MainWindow& main, Logbook& logbook) {
    const Scored& s = scored(main, logbook);
    auto* window = new ChartsWindow(logbook, main.settings());
    window->resize(900, 520);
    window->followSessionsView(s.weapon, Periods::All);
    // The radio button and combo box are found by object name, so these names must match the
    // window's widgets.
    window->findChild<QRadioButton*>(QStringLiteral("RadioArmeSelectionnee"))->setChecked(true);
    window->showChart(ChartsWindow::Progression);
    window->show();
    auto* events = window->findChild<QComboBox*>(QStringLiteral("ComboBoxEpreuve"));
    // The event is chosen by its item data. activated is emitted by hand because setCurrentIndex
    // alone does not emit it, and the window only reacts to activated.
    events->setCurrentIndex(events->findData(s.event));
    Q_EMIT events->activated(events->currentIndex());
    return window;
}

QWidget* details(MainWindow& main, Logbook& logbook) {
    const Scored& s = scored(main, logbook);
    // The combo index is set to Periods::All, so the pictured session is listed whatever its date.
    // This depends on the enum value matching the combo's item order.
    main.findChild<QComboBox*>(QStringLiteral("ComboBoxAffiche"))->setCurrentIndex(Periods::All);
    main.setCurrentWeaponRow(1);
    main.showSessionsOfCurrentWeapon();
    // findKey gives the session's row in the model, and gridRow turns that into the row the grid
    // shows.
    main.setCurrentSessionRow(SessionsModel::gridRow(main.views().sessions().findKey(s.pictured)));
    main.showCurrentSessionDetails();
    // Returns the details panel rather than the main window, so the grab covers only the details.
    return main.findChild<QWidget*>(QStringLiteral("PanelInfos"));
}

} // namespace ScoreScreenshots
