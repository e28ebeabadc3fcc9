// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list window every catalog is made of, and what makes one catalog's window out of it.

#include <QDialog>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

struct CatalogInfo;
class CatalogEditor;
class CatalogModel;
class Logbook;
class QAction;
class QFrame;
class QMenu;
class QTableView;
class QToolButton;

// One of the three commands of a catalog window (add, edit, delete): the object names of its
// action and of its pop-up menu item, and its texts.
struct CatalogCommand {
    const char* actionName = "";
    const char* popupItemName = "";
    QString caption;    // of the action and of its pop-up menu item
    QString hint;       // the action's tool tip and status tip
    QString buttonHint; // the tool tip of its tool button
};

// A command of one catalog alone, at the end of its pop-up menu, acting on the selected entry
// (given with its key and the text of its row).
struct CatalogExtraCommand {
    const char* popupItemName = "";
    QString caption;
    std::function<void(Logbook& logbook, QWidget* window, int key, const QString& rowText)> run;
};

// What makes one catalog window out of the common design: names, texts, size, its list and its
// editor. The statements and the command texts are the catalog's own (CatalogInfo), shared
// with the session editor's quick-add.
struct CatalogWindowDescription {
    const CatalogInfo* catalog = nullptr;
    // Object names of the window, its list and its pop-up menu.
    const char* windowName = "";
    const char* listName = "";
    const char* popupName = "";
    QString category; // of the actions
    QString caption;
    QString toolBarCaption;
    CatalogCommand add;
    CatalogCommand edit;
    CatalogCommand remove;
    QSize client;
    // Height of the data rows of a grid. 0 makes the window an item list (the events): rows of
    // one line with a picture, no row chosen after a load, the selected item being the one the
    // commands act on.
    int rowHeight = 0;
    std::function<CatalogModel*(QObject* parent)> newModel;
    std::function<std::unique_ptr<CatalogEditor>(QWidget* parent)> newEditor;
    // None for most catalogs.
    std::optional<CatalogExtraCommand> extra;
};

// The list window of a catalog: a tool bar with add, edit and delete, the list, a close button,
// F2/F3/F4, a double click to edit and a pop-up menu. Shown modally; the list is read again
// when it opens and after every add, edit and delete.
class CatalogWindow : public QDialog {
    Q_OBJECT
public:
    // The result of the window when it closes (Fermer, Escape, the close box).
    static constexpr int ResultClose = 11;
    static constexpr int TitleRowHeight = 30;

    CatalogWindow(Logbook& logbook, const CatalogWindowDescription& description, QWidget* parent = nullptr);
    ~CatalogWindow() override;

    // The list's model.
    CatalogModel* model() const { return model_; }

    // Empties the list and refills it from the table. A grid then makes its first row current;
    // the item list selects nothing.
    void load();
    // Empties the list, freeing every carrier.
    void clear();

    bool isItemList() const { return description_.rowHeight == 0; }
    // The row the commands act on, counted as the grid rows are (0 is the title row: none).
    int currentRow() const;
    // Makes a grid row current (selects an item); out of range, nothing changes.
    void setCurrentRow(int gridRow);
    // The key of the row the commands act on; 0 or less when there is none.
    int selectedKey() const;

public Q_SLOTS:
    void addEntry();
    void editEntry();
    void deleteEntry();
    void updatePopupMenu();
    // The catalog's own command on the selected entry, when it has one.
    void runExtraCommand();
    // Escape closes the window as its Fermer button does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareShow();
    // The key of the row a command acts on; when there is none, says `noSelection` and gives 0.
    int chosenKey(const QString& noSelection) const;
    // Each makes one part of the window; the constructor calls them in this order.
    void buildActions();
    void buildToolBar();
    void buildList();
    void buildPopupMenu();
    // Makes the row of the key current, when it is listed.
    void reselect(int key, bool focus);

    Logbook& logbook_;
    const CatalogWindowDescription description_;
    CatalogModel* model_ = nullptr;

    QAction* addEntryAction_ = nullptr;
    QAction* editEntryAction_ = nullptr;
    QAction* deleteEntryAction_ = nullptr;
    QFrame* toolBar_ = nullptr;
    QToolButton* addButton_ = nullptr;
    QToolButton* editButton_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
    QTableView* list_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    QAction* popupAddItem_ = nullptr;
    QAction* popupEditItem_ = nullptr;
    QAction* popupDeleteItem_ = nullptr;
    QAction* popupExtraItem_ = nullptr;
};
