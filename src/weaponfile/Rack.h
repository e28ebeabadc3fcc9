// SPDX-License-Identifier: GPL-3.0-or-later
// Rack: every weapon of a logbook with its file, grouped by category as the online rack shows
// them, the weapons handed on apart, and the limits per category that the user types himself.
#pragma once

#include "WeaponFile.h"

#include <QDate>
#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class Query;

struct RackLine {
    int weapon = -1;
    QString marque;
    QString modele;
    QString type;
    QString calibre;
    QDate dateachat;
    WeaponFile file;
    QString authorisation; // the weapon's authorisation ending last, if any
    QDate authorisationEnd;
    std::vector<QImage> photos; // read only for the insurer's inventory

    QString name() const;
};

// The limits per category the user typed in the settings: none by default, the program states
// no law of its own.
struct RackLimits {
    std::array<std::optional<int>, 4> limits; // A, B, C, D

    static constexpr char Section[] = "Ratelier";
    static RackLimits read(const QString& configFile);
    bool write(const QString& configFile) const;
    // "LimiteA" … "LimiteD".
    static QString key(int category);
};

struct Rack {
    // The groups in their order: A, B, C, D, then the weapons whose category is unknown.
    static constexpr int GroupCount = 5;
    static constexpr int Unknown = 4;
    struct Group {
        QString letter; // empty for the unknown category
        std::vector<RackLine> lines;
    };
    std::array<Group, GroupCount> held;
    std::vector<RackLine> handedOn;

    // Reads the weapons, their files and authorisations. A logbook without files gives every
    // weapon in the unknown group; nothing is created.
    static Rack read(Query& query);
    // Adds the pictures kept as "photo" documents of each held weapon, scaled to `box`.
    void readPhotos(Query& query, const QSize& box);

    int heldCount() const;
    static QString groupTitle(int group);
    // "Catégorie B : 2 armes", with "sur N" and a warning past a limit the user typed.
    QString countText(int group, const RackLimits& limits) const;
};
