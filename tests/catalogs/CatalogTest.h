// SPDX-License-Identifier: GPL-3.0-or-later
// What the catalog tests share: the catalogs' documented names, the helpers that fill and read
// their editors, and the fixture every catalog test starts from.
#pragma once

#include "catalogs/AmmunitionCatalog.h"
#include "catalogs/AmmunitionEditor.h"
#include "catalogs/CatalogModel.h"
#include "catalogs/CatalogRecords.h"
#include "catalogs/EventEditor.h"
#include "catalogs/EventsCatalog.h"
#include "catalogs/OpticEditor.h"
#include "catalogs/OpticsCatalog.h"
#include "catalogs/QuickAdd.h"
#include "catalogs/RangeEditor.h"
#include "catalogs/RangesCatalog.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "support/Find.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "support/LogbookFixture.h"
#include "support/ScriptedSeam.h"
#include "support/Teardown.h"
#include "widgets/DateEdit.h"
#include "widgets/MultiLineDelegate.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace CatalogTests {

enum Kind { Munitions, Optiques, Stands, Epreuves };
enum Command { Add, Edit, Delete };

// The documented object names of each catalog window and of its controls, by kind.
struct WindowNames {
    const char* window;
    const char* list;
    const char* popup;
    const char* actions[3]; // by command
    const char* popupItems[3];
};
inline const WindowNames kWindowNames[] = {
    {"FormMunitions",
     "GridMunitions",
     "PopupMenuMunitions",
     {"ActionAddMunition", "ActionEditMunition", "ActionDellMunition"},
     {"PopupMenuAddMunition", "PopupMenuEditMunition", "PopupMenuDellMunition"}},
    {"FormOptic",
     "GridOptiques",
     "PopupMenuOptic",
     {"ActionAddOptic", "ActionEditOptic", "ActionDellOptic"},
     {"PopupMenuAddOptic", "PopupMenuEditOptic", "PopupMenuDellOptic"}},
    {"FormStands",
     "GridStands",
     "PopupMenuStands",
     {"ActionAddStand", "ActionEditStand", "ActionDellStand"},
     {"PopupMenuAddStand", "PopupMenuEditStand", "PopupMenuDellStand"}},
    {"FormEpreuves",
     "ListViewEpreuves",
     "PopupMenuEpreuve",
     {"ActionAddEpreuve", "ActionEditEpreuve", "ActionDellEpreuve"},
     {"PopupMenuAddEpreuve", "PopupMenuEditEpreuve", "PopupMenuDellEpreuve"}},
};
// The tool buttons have the same names in every catalog.
inline const char* const kButtonNames[] = {"SpeedButtonAdd", "SpeedButtonEdit", "SpeedButtonDell"};

// The names of a window, found by its own object name.
inline const WindowNames& namesOf(const CatalogWindow& w) {
    for (const WindowNames& names : kWindowNames)
        if (w.objectName() == QLatin1String(names.window))
            return names;
    qFatal("no catalog window named \"%s\"", qPrintable(w.objectName()));
}

inline QTableView* listOf(const CatalogWindow& w) {
    return Ui::find<QTableView>(w, namesOf(w).list);
}
inline QMenu* popupOf(const CatalogWindow& w) {
    return Ui::find<QMenu>(w, namesOf(w).popup);
}
inline QAction* actionOf(const CatalogWindow& w, Command command) {
    return Ui::find<QAction>(w, namesOf(w).actions[command]);
}
inline QAction* popupItemOf(const CatalogWindow& w, Command command) {
    return Ui::find<QAction>(w, namesOf(w).popupItems[command]);
}
inline QToolButton* buttonOf(const CatalogWindow& w, Command command) {
    return Ui::find<QToolButton>(w, kButtonNames[command]);
}

inline const QString kRefused = QStringLiteral("écriture refusée");

inline const CatalogInfo& infoOf(int kind) {
    switch (kind) {
    case Munitions:
        return Catalogs::ammunition();
    case Optiques:
        return Catalogs::optics();
    case Stands:
        return Catalogs::ranges();
    default:
        return Catalogs::events();
    }
}

// The column a test names its entries by (the first sort key of the list).
inline QString nameColumn(int kind) {
    static const char* const columns[] = {"F_fabriquant", "F_marque", "F_name", "F_epreuve"};
    return QLatin1String(columns[kind]);
}

inline QString sessionColumn(int kind) {
    static const char* const columns[] = {"F_idmunition", "F_idoptique", "F_idstand", "F_idepreuve"};
    return QLatin1String(columns[kind]);
}

inline QString sqlText(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

template <class Editor> Editor& as(QDialog& dialog) {
    auto* editor = qobject_cast<Editor*>(&dialog);
    if (!editor)
        qFatal("the dialog shown is not the expected editor");
    return *editor;
}

// Puts an entry named `name` into the editor of the catalog (every mandatory field filled).
inline void fillName(int kind, QDialog& d, const QString& name) {
    switch (kind) {
    case Munitions:
        Ui::find<LabeledEdit>(as<AmmunitionEditor>(d), "LabeledEditFabriquant")->setText(name);
        Ui::find<LabeledEdit>(as<AmmunitionEditor>(d), "LabeledEditreference")->setText("REF");
        break;
    case Optiques:
        Ui::find<LabeledEdit>(as<OpticEditor>(d), "LabeledEditMarque")->setText(name);
        Ui::find<LabeledEdit>(as<OpticEditor>(d), "LabeledEditModele")->setText("M");
        break;
    case Stands:
        Ui::find<LabeledEdit>(as<RangeEditor>(d), "LabeledEditNom")->setText(name);
        break;
    default:
        Ui::find<LabeledEdit>(as<EventEditor>(d), "LabeledEditEpreuve")->setText(name);
        break;
    }
}

inline LabeledEdit* nameField(int kind, QDialog& d) {
    switch (kind) {
    case Munitions:
        return Ui::find<LabeledEdit>(as<AmmunitionEditor>(d), "LabeledEditFabriquant");
    case Optiques:
        return Ui::find<LabeledEdit>(as<OpticEditor>(d), "LabeledEditMarque");
    case Stands:
        return Ui::find<LabeledEdit>(as<RangeEditor>(d), "LabeledEditNom");
    default:
        return Ui::find<LabeledEdit>(as<EventEditor>(d), "LabeledEditEpreuve");
    }
}

// Every column of a catalog but its key and its name, as SQL literals, for comparing rows.
inline QString otherColumns(int kind) {
    static const char* const columns[] = {
        "F_reference, F_calibre, F_poidsballe, F_velocite, F_balistique, F_energie, F_balle, F_typeballe, "
        "F_amorce, F_poudre, F_poidspoudre, F_longueurtotale, F_longueuretui, F_prixunitaire, F_fcttrainee",
        "F_modele, F_hauteur, F_zoom, F_dateachat, F_reticule, F_planfocal, F_illumination, F_typereglage, "
        "F_valeurreglage100",
        "F_adresse, F_departement, F_ville, F_pays, F_telephone", "''"};
    QStringList quoted;
    for (const QString& column : QString::fromLatin1(columns[kind]).split(QStringLiteral(", ")))
        quoted << QStringLiteral("quote(%1)").arg(column);
    return quoted.join(QStringLiteral(" || '|' || "));
}

inline QPushButton* okOf(QDialog& d) {
    return Ui::find<QPushButton>(d, "ButtonOk");
}

// Clicks OK and answers with the editor's own result, as a user closing it would.
inline int clickOk(QDialog& d) {
    QTest::mouseClick(okOf(d), Qt::LeftButton);
    return d.result();
}

// A fresh logbook without the template's events, and the helpers that open a catalog window on
// it and read it back. Each test executable derives its test class from it.
class CatalogTest : public QObject {
protected:
    static void setUpTestCase();
    void setUp();
    void tearDown();
    static void kinds_data();

    std::unique_ptr<CatalogWindow> window(int kind);
    void open() { QVERIFY(logbook_->open(path_)); }
    void show(CatalogWindow& w) {
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    int addRow(int kind, const QString& name);
    // The first line of the first cell of each row.
    QStringList names(const CatalogWindow& w) const;
    int keyOf(int kind, const QString& name) const {
        return stored(QStringLiteral("SELECT F_idx FROM %1 WHERE %2 = %3")
                          .arg(infoOf(kind).table, nameColumn(kind), sqlText(name)))
            .toInt();
    }
    int count(int kind) const {
        return stored(QStringLiteral("SELECT COUNT(*) FROM %1").arg(infoOf(kind).table)).toInt();
    }
    QVariant stored(const QString& sql) const { return Fixtures::scalar(path_, sql); }
    // Writes on the program's own connection, outside any window.
    void writeOnConnection(const QString& sql) {
        QVERIFY(logbook_->write(Logbook::WriteKind::Insert, QString(), [&](Query& q) {
            q.setSql(sql);
            q.exec();
        }));
    }
    void selectRow(CatalogWindow& w, int gridRow);

    std::unique_ptr<LogbookFixture<ScriptedSeam>> fixture_;
    // The fixture's parts, under the names the tests use.
    ScriptedSeam* seam_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
    Logbook* logbook_ = nullptr;
    QString path_;
};

} // namespace CatalogTests
