/*
 * Declares the optics catalog form: a TFormCatalog with its grid, actions, popup menu and
 * OptiquesModel held in public pointers that start as null. The named methods and slots only call
 * the base class's generic ones.
 */
#pragma once

#include "CatalogModel.h"
#include "TFormCatalog.h"

// The optics catalog.
class TFormOptic : public TFormCatalog {
    Q_OBJECT
public:
    explicit TFormOptic(TDataModule1& dataModule, QWidget* parent = nullptr);

    QTableView* GridOptiques = nullptr;
    QAction* ActionAddOptic = nullptr;
    QAction* ActionEditOptic = nullptr;
    QAction* ActionDellOptic = nullptr;
    QMenu* PopupMenuOptic = nullptr;
    QAction* PopupMenuAddOptic = nullptr;
    QAction* PopupMenuEditOptic = nullptr;
    QAction* PopupMenuDellOptic = nullptr;
    OptiquesModel* Optiques = nullptr;

    void LoadGridOptiques() { Load(); }
    // Like the ammunition and range forms, this form exposes the inherited Clear under its own
    // name.
    void ClearGridOptiques() { Clear(); }

public Q_SLOTS:
    void ActionAddOpticExecute() { ActionAddExecute(); }
    void ActionEditOpticExecute() { ActionEditExecute(); }
    void ActionDellOpticExecute() { ActionDellExecute(); }
    void PopupMenuOpticPopup() { PopupMenuPopup(); }
};
