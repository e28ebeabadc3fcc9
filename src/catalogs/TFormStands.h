/*
 * Declares the shooting-range catalog form: a TFormCatalog whose grid, actions, popup menu and
 * StandsModel are public pointers, null at first. Its named wrappers and slots forward each
 * operation to the generic base methods.
 */
#pragma once

#include "CatalogModel.h"
#include "TFormCatalog.h"

// The shooting-range catalog.
class TFormStands : public TFormCatalog {
    Q_OBJECT
public:
    explicit TFormStands(TDataModule1& dataModule, QWidget* parent = nullptr);

    QTableView* GridStands = nullptr;
    QAction* ActionAddStand = nullptr;
    QAction* ActionEditStand = nullptr;
    QAction* ActionDellStand = nullptr;
    QMenu* PopupMenuStands = nullptr;
    QAction* PopupMenuAddStand = nullptr;
    QAction* PopupMenuEditStand = nullptr;
    QAction* PopupMenuDellStand = nullptr;
    StandsModel* Stands = nullptr;

    void LoadGridStands() { Load(); }
    void ClearGridStands() { Clear(); }

public Q_SLOTS:
    // The add, edit and delete slots carry no logic of their own; changing behaviour means
    // changing TFormCatalog.
    void ActionAddStandExecute() { ActionAddExecute(); }
    void ActionEditStandExecute() { ActionEditExecute(); }
    void ActionDellStandExecute() { ActionDellExecute(); }
    void PopupMenuStandsPopup() { PopupMenuPopup(); }
};
