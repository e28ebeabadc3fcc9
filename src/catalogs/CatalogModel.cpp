// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog lists: the colours of their columns, and what each catalog reads and shows.

#include "CatalogModel.h"

#include "CatalogRecords.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/InputRules.h"

#include <QGuiApplication>
#include <QPalette>

#include <charconv>

namespace {

// Cell lines are joined with CR LF, as cellText's callers expect.
const QString kLineBreak = QStringLiteral("\r\n");

// The separator goes only between parts: {"a", "", "b"} gives "a\r\n\r\nb", so an empty part still
// takes a line, and an empty list gives an empty string.
QString lines(std::initializer_list<QString> parts) {
    QString text;
    bool first = true;
    for (const QString& part : parts) {
        if (!first)
            text += kLineBreak;
        text += part;
        first = false;
    }
    return text;
}

} // namespace

// The reference is the buffer's size before the append plus the byte count. With 5 bytes already
// held, adding "abc" gives {5, 3} and leaves 8 bytes; an empty view gives a reference of size 0.
TextArena::Ref TextArena::add(QByteArrayView utf8) {
    const Ref ref{int(bytes_.size()), int(utf8.size())};
    bytes_.append(utf8);
    return ref;
}

// 16 characters hold any 32-bit int, at most 11 with its sign. to_chars writes no terminator, so
// the length comes from end.ptr: 42 becomes "42", a reference of size 2.
TextArena::Ref TextArena::addNumber(int value) {
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return add(QByteArrayView(digits, end.ptr - digits));
}

CatalogModel::CatalogModel(std::vector<CatalogColumn> columns, QObject* parent)
    : GridModel(parent), columns_(std::move(columns)) {}

// ToolTip and Base follow the current palette, so they change with the theme; Grid and
// InactiveCaption are fixed colours.
QColor CatalogModel::colourOf(ColumnColour colour) {
    switch (colour) {
    case ColumnColour::ToolTip:
        return QGuiApplication::palette().color(QPalette::ToolTipBase);
    case ColumnColour::Grid:
        return gridGrey();
    case ColumnColour::InactiveCaption:
        // The desktop's gradient colour of inactive captions has no palette role; this is its
        // usual value.
        return QColor(215, 228, 242);
    case ColumnColour::Base:
        return QGuiApplication::palette().color(QPalette::Base);
    }
    // Reached only for a value outside the enumerators.
    return gridGrey();
}

// A flat table: only the invisible root has columns, and items have no children.
int CatalogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

// checkIndex drops invalid and child indexes before columns_ is indexed by the column.
QVariant CatalogModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const CatalogColumn& column = columns_[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::BackgroundRole:
        return colourOf(column.colour);
    // Each foreground is paired with its background: palette text colours on palette backgrounds,
    // black on the fixed ones.
    case Qt::ForegroundRole:
        if (column.colour == ColumnColour::ToolTip)
            return QGuiApplication::palette().color(QPalette::ToolTipText);
        if (column.colour == ColumnColour::Base)
            return QGuiApplication::palette().color(QPalette::Text);
        // The fixed greys and blues of the grids are light or mid colours whatever the theme.
        return QColor(Qt::black);
    // The icon goes only on the first column, and only once setItemIcon has given one.
    case Qt::DecorationRole:
        if (index.column() == 0 && !icon_.isNull())
            return icon_;
        break;
    case Qt::TextAlignmentRole:
        // The grids draw their cells from the top themselves; the items of a list are one line.
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        break;
    }
    return QVariant();
}

// Vertical headers and sections outside the columns are left to the base class.
QVariant CatalogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return columns_[size_t(section)].title;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

// ---- Ammunition --------------------------------------------------------------------------------

std::vector<CatalogColumn> AmmunitionTraits::columns() {
    // Each entry gives the title, the width, the minimum and the maximum, with 0 meaning no limit;
    // here the last column has neither minimum nor maximum.
    return {{QStringLiteral("Nom/Référence/Calibre/Poids"), 250, 250, 250, ColumnColour::ToolTip},
            {QStringLiteral("Vitesse/Balistique/Trainée/Energie"), 190, 0, 190, ColumnColour::Grid},
            {QStringLiteral("Nom balle/Amorce/Poudre"), 230, 200, 230, ColumnColour::InactiveCaption},
            {QStringLiteral("Poids poudre/Longueur HT/Longueur étui"), 244, 0, 0, ColumnColour::Grid}};
}

// Column positions are looked up once, before the loop. Each row then appends its texts to the
// arena and keeps its numbers as they are, with next() moving on until eof.
void AmmunitionTraits::read(Query& query, std::vector<AmmunitionRow>& rows, TextArena& texts) {
    const int idx = query.column("F_idx");
    const int fabriquant = query.column("F_fabriquant");
    const int reference = query.column("F_reference");
    const int calibre = query.column("F_calibre");
    const int fcttrainee = query.column("F_fcttrainee");
    const int balle = query.column("F_balle");
    const int typeballe = query.column("F_typeballe");
    const int amorce = query.column("F_amorce");
    const int poudre = query.column("F_poudre");
    const int poidsballe = query.column("F_poidsballe");
    const int velocite = query.column("F_velocite");
    const int balistique = query.column("F_balistique");
    const int poidspoudre = query.column("F_poidspoudre");
    const int longueurtotale = query.column("F_longueurtotale");
    const int longueuretui = query.column("F_longueuretui");
    const int prixunitaire = query.column("F_prixunitaire");
    const int energie = query.column("F_energie");
    while (!query.eof()) {
        AmmunitionRow& r = rows.emplace_back();
        r.id = query.intAt(idx);
        r.fabriquant = texts.add(query.utf8At(fabriquant));
        r.reference = texts.add(query.utf8At(reference));
        r.calibre = texts.add(query.utf8At(calibre));
        r.fcttrainee = texts.add(query.utf8At(fcttrainee));
        r.balle = texts.add(query.utf8At(balle));
        r.typeballe = texts.add(query.utf8At(typeballe));
        r.amorce = texts.add(query.utf8At(amorce));
        r.poudre = texts.add(query.utf8At(poudre));
        r.poidsballe = query.doubleAt(poidsballe);
        r.velocite = query.doubleAt(velocite);
        r.balistique = query.doubleAt(balistique);
        r.poidspoudre = query.doubleAt(poidspoudre);
        r.longueurtotale = query.doubleAt(longueurtotale);
        r.longueuretui = query.doubleAt(longueuretui);
        r.prixunitaire = query.doubleAt(prixunitaire);
        r.energie = query.intAt(energie);
        query.next();
    }
}

// Each column is four lines. With a velocity of 850 and an energy of 3500, column 1 starts with
// "Vitesse : " and the velocity shown by UpTo2, and ends with "Energie : 3500".
QString AmmunitionTraits::cell(const AmmunitionRow& r, int column, const TextArena& texts) {
    const auto t = [&](ListText ref) { return texts.text(ref); };
    switch (column) {
    case 0:
        return lines(
            {t(r.fabriquant), t(r.reference), QStringLiteral("Calibre : ") + t(r.calibre),
             QStringLiteral("Poids de la balle : ") + showNumber(r.poidsballe, NumberPattern::UpTo2)});
    case 1:
        return lines({QStringLiteral("Vitesse : ") + showNumber(r.velocite, NumberPattern::UpTo2),
                      QStringLiteral("Balistique : ") + showNumber(r.balistique, NumberPattern::Fixed3),
                      QStringLiteral("Fct. trainée : ") + t(r.fcttrainee),
                      QStringLiteral("Energie : ") + QString::number(r.energie)});
    case 2:
        return lines({QStringLiteral("Balle : ") + t(r.balle),
                      QStringLiteral("Type de balle : ") + t(r.typeballe),
                      QStringLiteral("Amorce : ") + t(r.amorce), QStringLiteral("Poudre : ") + t(r.poudre)});
    case 3:
        return lines(
            {QStringLiteral("Poids poudre : ") + showNumber(r.poidspoudre, NumberPattern::UpTo2),
             QStringLiteral("Longueur HT : ") + showNumber(r.longueurtotale, NumberPattern::UpTo2),
             QStringLiteral("Longueur étui : ") + showNumber(r.longueuretui, NumberPattern::UpTo2),
             QStringLiteral("Pris unitaire : ") + showNumber(r.prixunitaire, NumberPattern::Fixed2)});
    default:
        return QString();
    }
}

// ---- Optics ------------------------------------------------------------------------------------

std::vector<CatalogColumn> OpticsTraits::columns() {
    return {{QStringLiteral("Nom/Modèle/Date d'achat"), 280, 280, 280, ColumnColour::ToolTip},
            {QStringLiteral("Zoom/Hauteur/Illumination"), 190, 0, 190, ColumnColour::Grid},
            {QStringLiteral("Réticule/Plan focal"), 180, 0, 180, ColumnColour::InactiveCaption},
            {QStringLiteral("Type de réglage/Valeur de réglage"), 213, 190, 0, ColumnColour::Grid}};
}

// The same single pass as the ammunition list. The purchase date is read only when the column is
// not null, and hasDate keeps that fact for the cell.
void OpticsTraits::read(Query& query, std::vector<OpticRow>& rows, TextArena& texts) {
    const int idx = query.column("F_idx");
    const int marque = query.column("F_marque");
    const int modele = query.column("F_modele");
    const int dateachat = query.column("F_dateachat");
    const int zoom = query.column("F_zoom");
    const int hauteur = query.column("F_hauteur");
    const int illumination = query.column("F_illumination");
    const int reticule = query.column("F_reticule");
    const int planfocal = query.column("F_planfocal");
    const int typereglage = query.column("F_typereglage");
    const int valeurreglage100 = query.column("F_valeurreglage100");
    while (!query.eof()) {
        OpticRow& r = rows.emplace_back();
        r.id = query.intAt(idx);
        r.marque = texts.add(query.utf8At(marque));
        r.modele = texts.add(query.utf8At(modele));
        r.hasDate = !query.isNullAt(dateachat);
        if (r.hasDate)
            r.dateachat = query.dateAt(dateachat);
        r.zoom = texts.add(query.utf8At(zoom));
        r.hauteur = query.intAt(hauteur);
        r.illumination = query.intAt(illumination);
        r.reticule = texts.add(query.utf8At(reticule));
        r.planfocal = texts.add(query.utf8At(planfocal));
        r.typereglage = texts.add(query.utf8At(typereglage));
        r.valeurreglage100 = texts.add(query.utf8At(valeurreglage100));
        query.next();
    }
}

// The texts are turned into strings only here, when a cell is asked for.
QString OpticsTraits::cell(const OpticRow& r, int column, const TextArena& texts) {
    const auto t = [&](ListText ref) { return texts.text(ref); };
    switch (column) {
    case 0:
        // Without a date the label stays and its value is empty.
        return lines(
            {t(r.marque), t(r.modele),
             QStringLiteral("Date d'achat : ") + (r.hasDate ? Formats::shortDate(r.dateachat) : QString())});
    // A height below 1 shows nothing after the label, so 0 gives "hauteur : ". Illumination is
    // "Oui" only for exactly 1, so 0 or 2 gives "Non".
    case 1:
        // "hauteur" with a small letter, as the list has always shown it.
        return lines({QStringLiteral("Zoom : ") + t(r.zoom),
                      QStringLiteral("hauteur : ") + (r.hauteur < 1 ? QString() : QString::number(r.hauteur)),
                      QStringLiteral("Illumination : ") +
                          (r.illumination == 1 ? QStringLiteral("Oui") : QStringLiteral("Non"))});
    case 2:
        return lines({QStringLiteral("Réticule : ") + t(r.reticule),
                      QStringLiteral("Plan focal : ") + t(r.planfocal)});
    case 3:
        return lines({QStringLiteral("Type de réglage : ") + t(r.typereglage),
                      QStringLiteral("Valeur de clic : ") + t(r.valeurreglage100)});
    default:
        return QString();
    }
}

// ---- Shooting ranges ---------------------------------------------------------------------------

std::vector<CatalogColumn> RangesTraits::columns() {
    return {{QStringLiteral("Nom du stand de tir / Téléphone"), 350, 350, 350, ColumnColour::ToolTip},
            {QStringLiteral("Adresse"), 320, 320, 350, ColumnColour::Grid},
            {QStringLiteral("Pays"), 206, 0, 0, ColumnColour::InactiveCaption}};
}

// Every column is kept as text, the telephone and the departement included.
void RangesTraits::read(Query& query, std::vector<RangeRow>& rows, TextArena& texts) {
    const int idx = query.column("F_idx");
    const int name = query.column("F_name");
    const int telephone = query.column("F_telephone");
    const int adresse = query.column("F_adresse");
    const int departement = query.column("F_departement");
    const int ville = query.column("F_ville");
    const int pays = query.column("F_pays");
    while (!query.eof()) {
        RangeRow& r = rows.emplace_back();
        r.id = query.intAt(idx);
        r.name = texts.add(query.utf8At(name));
        r.telephone = texts.add(query.utf8At(telephone));
        r.adresse = texts.add(query.utf8At(adresse));
        // Read as text: the number as stored, 0 included, and nothing when the column is empty.
        r.departement = texts.add(query.utf8At(departement));
        r.ville = texts.add(query.utf8At(ville));
        r.pays = texts.add(query.utf8At(pays));
        query.next();
    }
}

// The address column stacks street, departement and town on three lines; the country is a single
// line.
QString RangesTraits::cell(const RangeRow& r, int column, const TextArena& texts) {
    const auto t = [&](ListText ref) { return texts.text(ref); };
    switch (column) {
    case 0:
        return lines({t(r.name), QStringLiteral("Téléphone : ") + t(r.telephone)});
    case 1:
        return lines({t(r.adresse), t(r.departement), t(r.ville)});
    case 2:
        return t(r.pays);
    default:
        return QString();
    }
}

// ---- Events ------------------------------------------------------------------------------------

std::vector<CatalogColumn> EventsTraits::columns() {
    // One column in the list's usual background, with no minimum or maximum width.
    return {{QStringLiteral("Nom de l'épreuve de tir sportif"), 580, 0, 0, ColumnColour::Base}};
}

// No row struct: each item holds only its caption and its key as text, both in the arena.
void EventsTraits::read(Query& query, std::vector<EventItem>& rows, TextArena& texts) {
    const int idx = query.column("F_idx");
    const int epreuve = query.column("F_epreuve");
    while (!query.eof()) {
        EventItem& item = rows.emplace_back();
        item.caption = texts.add(query.utf8At(epreuve));
        // The key as decimal text, written here rather than converted by SQLite row by row.
        item.keyText = texts.addNumber(query.intAt(idx));
        query.next();
    }
}

// The text is written by addNumber, so it normally converts back. For "17" this gives 17, and any
// text that fails the conversion gives 0.
int EventsTraits::key(const EventItem& item, const TextArena& texts) {
    int key = 0;
    return textToInt(texts.text(item.keyText), key) ? key : 0;
}

// Only column 0 has text; any other column is empty.
QString EventsTraits::cell(const EventItem& item, int column, const TextArena& texts) {
    return column == 0 ? texts.text(item.caption) : QString();
}
