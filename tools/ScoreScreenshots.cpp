// SPDX-License-Identifier: GPL-3.0-or-later
// Scores written into the copy of the demo logbook, and the windows that show them.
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

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QtMath>

#include <cstdio>
#include <vector>

namespace {

struct Scored {
    int weapon = 0;
    int event = 0;
    QString eventName;
    int pictured = 0; // the session with a target picture
};

// A 10 m target with ten shots in it, as a phone would photograph it.
QByteArray targetPicture() {
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF1, 0xE8));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(300, 300);
    for (int ring = 1; ring <= 10; ++ring) {
        const double r = 27.0 * (11 - ring);
        p.setPen(QPen(ring >= 4 ? QColor(0xF4, 0xF1, 0xE8) : Qt::black, 1.5));
        p.setBrush(ring >= 4 ? QColor(0x1A, 0x1A, 0x1A) : QColor(0xF4, 0xF1, 0xE8));
        p.drawEllipse(centre, r, r);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD8, 0xD2, 0xC2));
    const double holes[][2] = {{8, 14},   {-12, 6}, {20, -9}, {-4, -18}, {15, 22},
                               {-22, -4}, {3, 3},   {28, 11}, {-9, 27},  {11, -26}};
    for (const auto& h : holes)
        p.drawEllipse(centre + QPointF(h[0], h[1]), 11, 11);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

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

// The first weapon's most shot event gets a format, and each of its sessions six series rising
// slowly with some ups and downs, a group, and the latest one a target picture.
const Scored& scored(MainWindow& main, Logbook& logbook) {
    static Scored s;
    if (s.event > 0)
        return s;
    const WeaponRef* arm = main.views().weapons().carrier(WeaponsModel::modelRow(1));
    s.weapon = arm ? arm->id : 0;
    {
        Query& q = logbook.query();
        ReadGuard guard{q};
        q.setSql(QStringLiteral("SELECT S.F_idepreuve, E.F_epreuve FROM T_SESSIONS S JOIN T_EPREUVES E ON "
                                "E.F_idx = S.F_idepreuve WHERE S.F_idarme = :idarme GROUP BY S.F_idepreuve "
                                "ORDER BY COUNT(*) DESC LIMIT 1"));
        q.bindInt("idarme", s.weapon);
        q.open();
        if (!q.eof()) {
            s.event = q.intAt(0);
            s.eventName = q.textAt(1);
        }
    }
    const std::vector<int> sessions = sessionsOf(logbook, s.weapon, s.event);
    if (s.event <= 0 || sessions.empty()) {
        std::fprintf(stderr, "carnetir-screenshots: the demo's first weapon has no session to score\n");
        std::exit(1);
    }
    s.pictured = sessions.back();
    EventFormat format = ScoreRules::formatOf(ScoreRules::presets().front(), s.event);
    const bool written = logbook.write(Logbook::WriteKind::Update, QString(), [&](Query& q) {
        ScoreStore::saveFormat(q, format);
        for (size_t i = 0; i < sessions.size(); ++i) {
            ScoresEdit edit;
            for (int serie = 1; serie <= 6; ++serie) {
                const double wave = 2.2 * qSin(double(i) * 1.7 + serie) + 1.1 * qCos(double(i) * 0.6 * serie);
                const double points =
                    qBound(90.0, 98.0 + double(i) * 4.0 / double(sessions.size()) + wave, 108.0);
                edit.scores.series.push_back({serie, qRound(points * 10) / 10.0, int(i + serie) % 5});
            }
            edit.scores.groups.push_back({10, 9.5 + double(i % 4), 10});
            if (sessions[i] == s.pictured) {
                Document target;
                target.kind = QStringLiteral("cible");
                target.name = QStringLiteral("cible-serie-3.jpg");
                target.mime = QStringLiteral("image/jpeg");
                edit.addedPictures.push_back({target, targetPicture()});
            }
            edit.save(q, sessions[i]);
        }
    });
    if (!written)
        std::exit(1);
    return s;
}

} // namespace

namespace ScoreScreenshots {

QWidget* scoresDialog(MainWindow& main, Logbook& logbook) {
    const Scored& s = scored(main, logbook);
    ScoresState state;
    state.scores = ScoreStore::read(logbook.query(), s.pictured);
    for (const Document& d : Documents::forSession(logbook.query(), s.pictured))
        state.keptPictures.push_back(d);
    auto* dialog = new ScoresDialog(logbook);
    dialog->setEvent(s.eventName, ScoreStore::format(logbook.query(), s.event));
    dialog->setState(state, state);
    dialog->setBests(ProgressionChart::bestsText(
        Progression::bests(Progression::load(logbook.query(), {s.event, 0, {}, {}}), Clock::today())));
    dialog->show();
    return dialog;
}

QWidget* formatDialog(MainWindow& main, Logbook& logbook) {
    const Scored& s = scored(main, logbook);
    auto* dialog = new FormatDialog;
    dialog->setFormat(s.eventName, *ScoreStore::format(logbook.query(), s.event), false);
    dialog->show();
    return dialog;
}

QWidget* progression(MainWindow& main, Logbook& logbook) {
    const Scored& s = scored(main, logbook);
    auto* window = new ChartsWindow(logbook, main.settings());
    window->resize(900, 520);
    window->followSessionsView(s.weapon, Periods::All);
    window->findChild<QRadioButton*>(QStringLiteral("RadioArmeSelectionnee"))->setChecked(true);
    window->showChart(ChartsWindow::Progression);
    window->show();
    auto* events = window->findChild<QComboBox*>(QStringLiteral("ComboBoxEpreuve"));
    events->setCurrentIndex(events->findData(s.event));
    Q_EMIT events->activated(events->currentIndex());
    return window;
}

QWidget* details(MainWindow& main, Logbook& logbook) {
    const Scored& s = scored(main, logbook);
    main.findChild<QComboBox*>(QStringLiteral("ComboBoxAffiche"))->setCurrentIndex(Periods::All);
    main.setCurrentWeaponRow(1);
    main.showSessionsOfCurrentWeapon();
    main.setCurrentSessionRow(SessionsModel::gridRow(main.views().sessions().findKey(s.pictured)));
    main.showCurrentSessionDetails();
    return main.findChild<QWidget*>(QStringLiteral("PanelInfos"));
}

} // namespace ScoreScreenshots
