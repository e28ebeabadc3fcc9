// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lists of the four catalogs: their rows, kept raw, and the texts and colours of their cells.

#include "data/DateValue.h"
#include "data/ReadGuard.h"
#include "data/RowModel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>
#include <vector>

class Query;

// The texts of a list, kept as the UTF-8 the logbook returned, all in one buffer, and turned into
// QStrings only when a cell is shown: loading thousands of rows then copies bytes and nothing
// more.
class TextArena {
public:
    struct Ref {
        int offset = 0;
        int size = 0;
    };
    Ref add(QByteArrayView utf8);
    // A whole number written in decimal.
    Ref addNumber(int value);
    QString text(Ref ref) const { return QString::fromUtf8(bytes_.constData() + ref.offset, ref.size); }
    void clear() { bytes_.clear(); }
    void swap(TextArena& other) noexcept { bytes_.swap(other.bytes_); }

private:
    QByteArray bytes_;
};
using ListText = TextArena::Ref;

// Row-identity carriers of the catalog lists. Each is the row of its list: the key, and the
// values the row shows, kept raw (texts in the list's arena) and turned into the cell texts
// only when a cell is shown.

struct AmmunitionRow {
    int id = 0; // T_MUNITIONS.F_idx; 0 or less stands for no row
    ListText fabriquant, reference, calibre, fcttrainee, balle, typeballe, amorce, poudre;
    double poidsballe = 0, velocite = 0, balistique = 0, poidspoudre = 0, longueurtotale = 0,
           longueuretui = 0, prixunitaire = 0;
    int energie = 0;
};

struct OpticRow {
    int id = 0; // T_OPTIQUES.F_idx
    ListText marque, modele, zoom, reticule, planfocal, typereglage, valeurreglage100;
    DateValue dateachat;
    bool hasDate = false;
    int hauteur = 0;
    int illumination = 0;
};

struct RangeRow {
    int id = 0; // T_STANDS.F_idx
    ListText name, telephone, adresse, departement, ville, pays;
};

// An item of the event list: no carrier, the key is kept as text beside the caption.
struct EventItem {
    ListText caption; // F_epreuve
    ListText keyText; // F_idx written in decimal
};

// The colours a catalog column can have.
enum class ColumnColour {
    ToolTip,         // the first column of every grid
    Grid,            // the grid's own grey
    InactiveCaption, // the gradient colour of inactive captions
    Base,            // the usual background of lists (the event list)
};

struct CatalogColumn {
    QString title;
    int width = 0;
    int minWidth = 0; // 0: no minimum
    int maxWidth = 0; // 0: no maximum
    ColumnColour colour = ColumnColour::Grid;
};

// A catalog list: the rows of one catalog table in the order of its list statement, counted as
// the catalog windows count them (GridModel), the title row being row 0.
class CatalogModel : public GridModel {
    Q_OBJECT
public:
    CatalogModel(std::vector<CatalogColumn> columns, QObject* parent = nullptr);

    static QColor gridGrey() { return QColor(117, 117, 117); }
    static QColor colourOf(ColumnColour colour);

    const std::vector<CatalogColumn>& columns() const { return columns_; }

    // Empties the list, freeing every carrier.
    virtual void clear() = 0;
    // Refills the list with `statement` run on the query; the result is closed in every case.
    // A failed read throws DbError and leaves the list empty.
    virtual void load(Query& query, const QString& statement) = 0;
    // The text of a cell: lines separated by CR LF.
    virtual QString cellText(int modelRow, int column) const = 0;

    // A small picture shown before the text of the first column (the event list).
    void setItemIcon(const QIcon& icon) { icon_ = icon; }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<CatalogColumn> columns_;
    QIcon icon_;
};

// The list of one catalog over its row type. Traits gives what differs between catalogs:
//   static void read(Query&, std::vector<Row>&, TextArena&);  every row of the opened result
//   static int key(const Row&, const TextArena&);             the key the row stands for
//   static QString cell(const Row&, int column, const TextArena&);
//   static std::vector<CatalogColumn> columns();              titles, widths and colours
template <class Row, class Traits> class CatalogRows final : public RowModel<Row, CatalogModel> {
    using Base = RowModel<Row, CatalogModel>;

public:
    using Base::Base;

    void clear() override {
        // An empty list has nothing to free: its views keep their state.
        if (this->rows().empty())
            return;
        this->clearRows([this] { texts_.clear(); });
    }

    void load(Query& query, const QString& statement) override;

    QString cellText(int modelRow, int column) const override {
        return Traits::cell(this->rows()[size_t(modelRow)], column, texts_);
    }
    QString text(ListText ref) const { return texts_.text(ref); }

protected:
    int keyOf(const Row& row) const override { return Traits::key(row, texts_); }

private:
    TextArena texts_;
};

// What each catalog list reads and shows.
struct AmmunitionTraits {
    static int key(const AmmunitionRow& row, const TextArena&) { return row.id; }
    static QString cell(const AmmunitionRow& row, int column, const TextArena& texts);
    static std::vector<CatalogColumn> columns();
    static void read(Query& query, std::vector<AmmunitionRow>& rows, TextArena& texts);
};
struct OpticsTraits {
    static int key(const OpticRow& row, const TextArena&) { return row.id; }
    static QString cell(const OpticRow& row, int column, const TextArena& texts);
    static std::vector<CatalogColumn> columns();
    static void read(Query& query, std::vector<OpticRow>& rows, TextArena& texts);
};
struct RangesTraits {
    static int key(const RangeRow& row, const TextArena&) { return row.id; }
    static QString cell(const RangeRow& row, int column, const TextArena& texts);
    static std::vector<CatalogColumn> columns();
    static void read(Query& query, std::vector<RangeRow>& rows, TextArena& texts);
};
struct EventsTraits {
    // The key read back from the item's text by a strict conversion; 0 when it is no number.
    static int key(const EventItem& item, const TextArena& texts);
    static QString cell(const EventItem& item, int column, const TextArena& texts);
    static std::vector<CatalogColumn> columns();
    static void read(Query& query, std::vector<EventItem>& rows, TextArena& texts);
};

using AmmunitionModel = CatalogRows<AmmunitionRow, AmmunitionTraits>;
using OpticsModel = CatalogRows<OpticRow, OpticsTraits>;
using RangesModel = CatalogRows<RangeRow, RangesTraits>;
using EventsModel = CatalogRows<EventItem, EventsTraits>;

template <class Row, class Traits>
void CatalogRows<Row, Traits>::load(Query& query, const QString& statement) {
    std::vector<Row> rows;
    TextArena texts;
    try {
        ReadGuard read{query};
        query.setSql(statement);
        query.open();
        Traits::read(query, rows, texts);
    } catch (...) {
        clear();
        throw;
    }
    this->replaceRows(std::move(rows), [&] { texts_.swap(texts); });
}
