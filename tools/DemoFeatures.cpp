// SPDX-License-Identifier: GPL-3.0-or-later
// What the demo logbook holds beyond its sessions, written through the program's own records once
// they are in: the weapons' files and photos, a weapon handed on, event formats with scored
// sessions, groups and a target picture, and an authorisation whose renewal is soon to be filed.
#include "DemoFeatures.h"

#include "data/DateValue.h"
#include "data/Logbook.h"
#include "data/ReadGuard.h"
#include "documents/Documents.h"
#include "register/Authorisation.h"
#include "register/RegisterRules.h"
#include "scores/ScoreStore.h"
#include "weaponfile/WeaponFile.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A weapon on a light cloth, as a phone would photograph it: a rifle with its scope, or a pistol.
QByteArray weaponPhoto(bool pistol) {
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(QColor(0xE9, 0xE4, 0xD8));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A soft shadow under the weapon.
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(pistol ? QRectF(190, 250, 290, 30) : QRectF(50, 250, 560, 26), 12, 12);
    const QColor metal(0x2B, 0x2E, 0x33);
    if (pistol) {
        p.setBrush(metal);
        p.drawRoundedRect(QRectF(170, 130, 300, 54), 6, 6); // slide
        p.setBrush(QColor(0x3A, 0x3D, 0x42));
        QPainterPath grip;
        grip.moveTo(380, 180);
        grip.lineTo(470, 180);
        grip.lineTo(500, 330);
        grip.lineTo(420, 340);
        grip.closeSubpath();
        p.drawPath(grip);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(metal, 8));
        p.drawArc(QRectF(320, 168, 70, 60), 180 * 16, 180 * 16); // trigger guard
    } else {
        p.setBrush(metal);
        p.drawRect(QRectF(40, 168, 330, 14));                 // barrel
        p.drawRoundedRect(QRectF(250, 118, 200, 30), 12, 12); // scope
        p.setBrush(QColor(0x55, 0x6B, 0x2F));
        QPainterPath stock;
        stock.moveTo(360, 160);
        stock.lineTo(600, 150);
        stock.lineTo(610, 250);
        stock.lineTo(540, 250);
        stock.lineTo(470, 200);
        stock.lineTo(360, 196);
        stock.closeSubpath();
        p.drawPath(stock);
    }
    p.end();
    return png(image);
}

// A target with ten shots in it, as photographed after the match.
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
    return png(image);
}

int weaponKey(Query& q, const char* make, const char* model) {
    ReadGuard read{q};
    q.setSql(QStringLiteral("SELECT F_idx FROM T_ARMES WHERE F_marque = :marque AND F_modele = :modele"));
    q.bindText("marque", QString::fromUtf8(make));
    q.bindText("modele", QString::fromUtf8(model));
    q.open();
    if (q.eof())
        throw std::runtime_error(std::string("demo logbook: no weapon ") + make + " " + model);
    return q.intAt(0);
}

int scalar(Query& q, const QString& sql) {
    ReadGuard read{q};
    q.setSql(sql);
    q.open();
    return q.eof() ? 0 : q.intAt(0);
}

// The sessions of a weapon's most shot event, oldest first.
struct EventSessions {
    int event = 0;
    std::vector<int> sessions;
};

EventSessions mainEvent(Query& q, int weapon) {
    EventSessions found;
    found.event = scalar(
        q, QStringLiteral("SELECT F_idepreuve FROM T_SESSIONS WHERE F_idarme = %1 GROUP BY F_idepreuve "
                          "ORDER BY COUNT(*) DESC, F_idepreuve LIMIT 1")
               .arg(weapon));
    ReadGuard read{q};
    q.setSql(
        QStringLiteral("SELECT F_idx FROM T_SESSIONS WHERE F_idarme = :idarme AND F_idepreuve = :idepreuve "
                       "ORDER BY F_date, F_idx"));
    q.bindInt("idarme", weapon);
    q.bindInt("idepreuve", found.event);
    for (q.open(); !q.eof(); q.next())
        found.sessions.push_back(q.intAt(0));
    return found;
}

struct FileEntry {
    const char* make;
    const char* model;
    const char* category;
    const char* serial;
    const char* sia;
    double price;
    const char* seller;
    double value;
};

} // namespace

namespace SampleLogbooks {

void writeDemoFeatures(const QString& target, const QDate& today) {
    Logbook logbook;
    if (!logbook.open(target))
        throw std::runtime_error("demo logbook: cannot open " + target.toStdString());
    std::mt19937 rng(20261217);
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    try {
        logbook.write(Logbook::WriteKind::Batch, QString(), [&](Query& q) {
            // A pistol sold to a gunsmith ten months ago: its sessions end before, and it leaves the
            // rack for the list of weapons handed on. Its rounds were fired before the stock's count.
            q.setSql(QStringLiteral(
                "INSERT INTO T_ARMES (F_marque, F_modele, F_type, F_calibre, F_dateachat, F_longueurcanon, "
                "F_pasrayures, F_optique, F_mds, F_maxtirdecuivrant, F_maxtirdecarbonant, "
                "F_maxtirmoderateur, "
                "F_rang, F_color, F_observations) VALUES ('CZ', '75 SP-01', 'Pistolet', '9 MM LUGER', "
                ":achat, "
                "4, 10, 0, 0, 1500, 800, 0, 'D', 4210752, 'Vendue à l''armurier, remplacée par le GLOCK')"));
            q.bindDate("achat", DateValue::fromDate(today.addYears(-4)));
            q.exec();
            const int cz = int(q.lastInsertedKey());
            const int ammunition = scalar(
                q, QStringLiteral("SELECT F_idx FROM T_MUNITIONS WHERE F_calibre = '9 MM LUGER' LIMIT 1"));
            const int range = scalar(q, QStringLiteral("SELECT MIN(F_idx) FROM T_STANDS"));
            const int event = scalar(
                q, QStringLiteral("SELECT F_idx FROM T_EPREUVES WHERE F_epreuve = '25 m Pistolet standard'"));
            const QDate handedOn = today.addMonths(-10);
            for (QDate day = today.addYears(-2).addDays(3); day < handedOn.addDays(-20);
                 day = day.addDays(9 + pick(12))) {
                q.setSql(QStringLiteral(
                    "INSERT INTO T_SESSIONS (F_date, F_idarme, F_idmunition, F_idstand, F_idepreuve, F_tirs, "
                    "F_mds, "
                    "F_idoptique, F_decuivrant, F_decarbonnant, F_cleanemds, F_meteo, F_temperature, F_vent, "
                    "F_resultat) VALUES (:date, :arme, :munition, :stand, :epreuve, :tirs, 0, -1, 0, "
                    ":nettoye, 0, "
                    "'Couvert', '12 °C', 'Nul', '')"));
                q.bindDate("date", DateValue::fromDate(day));
                q.bindInt("arme", cz);
                q.bindInt("munition", ammunition > 0 ? ammunition : -1);
                q.bindInt("stand", range > 0 ? range : -1);
                q.bindInt("epreuve", event > 0 ? event : -1);
                q.bindInt("tirs", 50 + 10 * pick(6));
                q.bindInt("nettoye", pick(5) == 0 ? 1 : 0);
                q.exec();
            }
            // Its rounds, bought in boxes of 500 a few days before they were needed: the stock's
            // history stays above zero up to the count that followed.
            if (ammunition > 0) {
                std::vector<std::pair<double, int>> sessions;
                {
                    ReadGuard read{q};
                    q.setSql(QStringLiteral(
                        "SELECT F_date, F_tirs FROM T_SESSIONS WHERE F_idarme = :arme ORDER BY F_date"));
                    q.bindInt("arme", cz);
                    for (q.open(); !q.eof(); q.next())
                        sessions.emplace_back(q.doubleAt(0), q.intAt(1));
                }
                int bought = 0;
                int fired = 0;
                for (const auto& [day, shots] : sessions) {
                    fired += shots;
                    if (fired <= bought)
                        continue;
                    q.setSql(QStringLiteral(
                        "INSERT INTO T_ACHATS (F_date, F_idmunition, F_quantite, F_prixtotal, "
                        "F_fournisseur) VALUES (:date, :munition, 500, 160, 'Armurerie du Centre')"));
                    q.bindDouble("date", day - 3);
                    q.bindInt("munition", ammunition);
                    q.exec();
                    bought += 500;
                }
            }

            // Every weapon's file: its category as the national reference writes it, a serial
            // number and a number in the online rack made up for the demo, what it cost and is worth.
            const FileEntry files[] = {
                {"SAKO", "TRG 42", "C 1° b)", "TRG-0412785", "0123-4567", 3290, "Armurerie du Centre", 2800},
                {"TIKKA", "T3x Tac A1", "C 1° b)", "T3X-5518230", "0123-4568", 1890, "Armurerie du Centre",
                 1700},
                {"ANSCHÜTZ", "1907", "C 1° c)", "1907-2209471", "0123-4569", 2450, "Club (occasion)", 2100},
                {"GLOCK", "17 Gen 5", "B 1°", "GL17-AB123", "0123-4570", 650, "Armurerie du Centre", 550},
                {"COLT", "AR-15 A4", "B 4°", "A4-LGC118724", "0123-4571", 1450, "Armurerie des Crêtes", 1300},
                {"CZ", "75 SP-01", "B 1°", "C-SP01-A37215", "0123-4566", 980, "Armurerie du Centre", 700},
            };
            for (const FileEntry& f : files) {
                const int key = weaponKey(q, f.make, f.model);
                WeaponFile file;
                file.categorie = QString::fromUtf8(f.category);
                file.numserie = QString::fromUtf8(f.serial);
                file.numsia = QString::fromUtf8(f.sia);
                file.statutsia = QStringLiteral("C");
                file.prixachat = f.price;
                file.vendeur = QString::fromUtf8(f.seller);
                file.valeur = f.value;
                if (key == cz) {
                    file.datecession = handedOn;
                    file.cessionnaire = QStringLiteral("Armurerie des Crêtes (M. Bernard)");
                }
                file.save(q, key);
            }
            const int sako = weaponKey(q, "SAKO", "TRG 42");
            const int glock = weaponKey(q, "GLOCK", "17 Gen 5");
            for (const auto& [key, pistol] : {std::pair{sako, false}, std::pair{glock, true}}) {
                Document photo;
                photo.weapon = key;
                photo.kind = QStringLiteral("photo");
                photo.name = pistol ? QStringLiteral("photo-glock.png") : QStringLiteral("photo-sako.png");
                photo.mime = QStringLiteral("image/png");
                Documents::add(q, photo, weaponPhoto(pistol));
            }

            // Each scored weapon's main event gets its format, and every session of it six series
            // of ten shots rising slowly with ups and downs; the rifles' sessions a group now and then,
            // the SAKO's latest session its target.
            struct Scored {
                int weapon;
                double start, rise; // points per series at first, and gained over the two years
                double groupMm;     // 0: no groups
                int groupDistance;
            };
            const Scored scored[] = {
                {sako, 91, 4, 55, 300},
                {weaponKey(q, "ANSCHÜTZ", "1907"), 88, 5, 0, 0},
                {glock, 80, 6, 0, 0},
                {weaponKey(q, "TIKKA", "T3x Tac A1"), 0, 0, 42, 300},
            };
            for (const Scored& s : scored) {
                const EventSessions main = mainEvent(q, s.weapon);
                if (main.sessions.empty())
                    continue;
                if (s.start > 0)
                    ScoreStore::saveFormat(q, {main.event, 6, 10, false, 10.0});
                for (size_t i = 0; i < main.sessions.size(); ++i) {
                    ScoresEdit edit;
                    const double trend = s.start + s.rise * double(i) / double(main.sessions.size());
                    for (int serie = 1; s.start > 0 && serie <= 6; ++serie) {
                        const double wave = 1.6 * std::sin(double(i) * 1.7 + serie) + pick(3) - 1;
                        const int points = std::clamp(int(std::lround(trend + wave)), 70, 100);
                        edit.scores.series.push_back(
                            {serie, double(points), std::max(0, (points - 88) / 2 - pick(2))});
                    }
                    if (s.groupMm > 0 && i % 3 == 0)
                        edit.scores.groups.push_back(
                            {double(s.groupDistance), s.groupMm + pick(20) - double(i) * 0.1, 5});
                    if (s.weapon == sako && i + 1 == main.sessions.size()) {
                        Document picture;
                        picture.kind = QStringLiteral("cible");
                        picture.name = QStringLiteral("cible-match.png");
                        picture.mime = QStringLiteral("image/png");
                        edit.addedPictures.push_back({picture, targetPicture()});
                    }
                    if (!edit.scores.isEmpty() || !edit.addedPictures.empty())
                        edit.save(q, main.sessions[i]);
                }
            }

            // The COLT's authorisation ends in a little over three months: its renewal is to be filed
            // within the weeks to come, and the main window says so from the start.
            Authorisation colt;
            colt.libelle = QStringLiteral("Autorisation catégorie B n° 2021-0457");
            colt.idarme = weaponKey(q, "COLT", "AR-15 A4");
            const QDate end = today.addDays(20).addMonths(RegisterRules().noticeMonths);
            colt.datedebut = DateValue::fromDate(end.addYears(-5));
            colt.datefin = DateValue::fromDate(end);
            colt.insert(q);
        });
    } catch (const DbError& e) {
        throw std::runtime_error("demo logbook: " + e.message().toStdString());
    }
    logbook.close();
}

} // namespace SampleLogbooks
