// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog tests' shared fixture: set-up and teardown, and opening and reading a catalog.
#include "CatalogTest.h"

namespace CatalogTests {

// Runs once per test executable: the French locale and the fixed clock make the expected texts
// stable, including decimal commas and the date a new optic's editor shows.
void CatalogTest::setUpTestCase() {
    useFrenchLocale();
    Clock::setToday(QDate(2025, 5, 31));
}

void CatalogTest::setUp() {
    // Each test gets a new fixture, so no logbook state carries over between tests. The raw
    // pointers below point into it and are valid only until tearDown.
    fixture_ = std::make_unique<LogbookFixture<ScriptedSeam>>();
    seam_ = &fixture_->seam;
    dir_ = &fixture_->dir;
    logbook_ = &fixture_->logbook;
    path_ = fixture_->path;
    // The template's starting events would stand between the tests' own.
    Fixtures::exec(path_, "DELETE FROM T_EPREUVES");
}

void CatalogTest::tearDown() {
    tearDownThenCheck(fixture_);
}

void CatalogTest::kinds_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("munitions") << int(Munitions);
    QTest::newRow("optiques") << int(Optiques);
    QTest::newRow("stands") << int(Stands);
    QTest::newRow("epreuves") << int(Epreuves);
}

// Any kind other than the first three, Epreuves included, gives the events catalog.
std::unique_ptr<CatalogWindow> CatalogTest::window(int kind) {
    switch (kind) {
    case Munitions:
        return std::make_unique<AmmunitionCatalog>(*logbook_);
    case Optiques:
        return std::make_unique<OpticsCatalog>(*logbook_);
    case Stands:
        return std::make_unique<RangesCatalog>(*logbook_);
    default:
        return std::make_unique<EventsCatalog>(*logbook_);
    }
}

// Writes straight to the file through Fixtures, not through the logbook, and fills each catalog's
// other required field with a fixed value. sqlText doubles any apostrophe in the name.
int CatalogTest::addRow(int kind, const QString& name) {
    switch (kind) {
    case Munitions:
        return Fixtures::insert(path_, "T_MUNITIONS",
                                {{"F_fabriquant", sqlText(name)}, {"F_reference", "'REF'"}});
    case Optiques:
        return Fixtures::insert(path_, "T_OPTIQUES", {{"F_marque", sqlText(name)}, {"F_modele", "'M'"}});
    case Stands:
        return Fixtures::insert(path_, "T_STANDS", {{"F_name", sqlText(name)}, {"F_telephone", "'01 02'"}});
    default:
        return Fixtures::insert(path_, "T_EPREUVES", {{"F_epreuve", sqlText(name)}});
    }
}

// Cells join their lines with CRLF, so only the first line is kept: "Lapua\r\nScenar\r\n…" gives
// "Lapua".
QStringList CatalogTest::names(const CatalogWindow& w) const {
    QStringList result;
    for (int row = 0; row < w.model()->rowCount(); ++row)
        result << w.model()->cellText(row, 0).section(QStringLiteral("\r\n"), 0, 0);
    return result;
}

// The grid row is converted with CatalogModel::modelRow before indexing. The click goes to the
// centre of that row's rectangle in the viewport, so the row is selected through the mouse as a
// user would select it.
void CatalogTest::selectRow(CatalogWindow& w, int gridRow) {
    const QModelIndex index = w.model()->index(CatalogModel::modelRow(gridRow), 0);
    QTest::mouseClick(listOf(w)->viewport(), Qt::LeftButton, {}, listOf(w)->visualRect(index).center());
}
} // namespace CatalogTests
