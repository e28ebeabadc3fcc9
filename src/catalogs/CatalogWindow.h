#pragma once

#include <QDialog>
#include <QSize>

#include <functional>
#include <memory>

struct CatalogInfo;
class CatalogEditor;
class CatalogModel;
class Logbook;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

// What makes one catalog window out of the common design: names, texts, size, its list and its
// editor. The statements and the command texts are the catalog's own (CatalogInfo), shared
// with the session editor's quick-add.
struct CatalogWindowDef {
    const CatalogInfo* catalog = nullptr;
    // Object names: the window, its list, the three actions, the pop-up menu and its items.
    const char* windowName = "";
    const char* listName = "";
    const char* actionNames[3] = {"", "", ""}; // add, edit, delete
    const char* popupName = "";
    const char* popupItemNames[3] = {"", "", ""};
    QString category; // of the actions
    QString caption;
    QString toolBarCaption;
    QString buttonHints[3];
    QString actionCaptions[3];
    QString actionHints[3];
    QSize client;
    // Height of the data rows of a grid. 0 makes the window an item list (the events): rows of
    // one line with a picture, no row chosen after a load, the selected item being the one the
    // commands act on.
    int rowHeight = 0;
    std::function<CatalogModel*(QObject* parent)> newModel;
    std::function<std::unique_ptr<CatalogEditor>(QWidget* parent)> newEditor;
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

    CatalogWindow(Logbook& dataModule, const CatalogWindowDef& def, QWidget* parent = nullptr);
    ~CatalogWindow() override;

    QFrame* PanelToolBar = nullptr;
    QToolButton* SpeedButtonAdd = nullptr;
    QToolButton* SpeedButtonEdit = nullptr;
    QToolButton* SpeedButtonDell = nullptr;
    QTableView* List = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* ButtonClose = nullptr;
    QAction* ActionAdd = nullptr;
    QAction* ActionEdit = nullptr;
    QAction* ActionDell = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* PopupMenuAdd = nullptr;
    QAction* PopupMenuEdit = nullptr;
    QAction* PopupMenuDell = nullptr;
    // The list's model.
    CatalogModel* model() const { return model_; }

    // Empties the list and refills it from the table. A grid then makes its first row current;
    // the item list selects nothing.
    void load();
    // Empties the list, freeing every carrier.
    void clear();

    bool isItemList() const { return def_.rowHeight == 0; }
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
    // Escape closes the window as its Fermer button does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareShow();
    void buildList();
    // Makes the row of the key current, when it is listed.
    void reselect(int key, bool focus);

    Logbook& dm_;
    CatalogWindowDef def_;
    CatalogModel* model_ = nullptr;
};
