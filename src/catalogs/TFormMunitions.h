/*
 * Declares the ammunition catalog form: a TFormCatalog exposing its grid, actions, popup menu and
 * MunitionsModel as public pointers that start as null. Each named method and slot forwards
 * straight to the generic TFormCatalog operation.
 */
#pragma once

#include "CatalogModel.h"
#include "TFormCatalog.h"

// The ammunition catalog.
class TFormMunitions : public TFormCatalog {
    Q_OBJECT
public:
    explicit TFormMunitions(TDataModule1& dataModule, QWidget* parent = nullptr);

    QTableView* GridMunitions = nullptr;
    QAction* ActionAddMunition = nullptr;
    QAction* ActionEditMunition = nullptr;
    QAction* ActionDellMunition = nullptr;
    QMenu* PopupMenuMunitions = nullptr;
    QAction* PopupMenuAddMunition = nullptr;
    QAction* PopupMenuEditMunition = nullptr;
    QAction* PopupMenuDellMunition = nullptr;
    MunitionsModel* Munitions = nullptr;

    void LoadGridMunitions() { Load(); }
    // Unlike the event catalog, this form also gives the inherited Clear a catalog-specific name.
    void ClearGridMunitions() { Clear(); }

public Q_SLOTS:
    void ActionAddMunitionExecute() { ActionAddExecute(); }
    void ActionEditMunitionExecute() { ActionEditExecute(); }
    void ActionDellMunitionExecute() { ActionDellExecute(); }
    void PopupMenuMunitionsPopup() { PopupMenuPopup(); }
};
