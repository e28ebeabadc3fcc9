/*
 * Declares the event catalog form: a TFormCatalog whose table view, actions, popup menu and
 * EpreuvesModel are public pointers starting as null. Its catalog-named method and slots hand
 * every operation to the base class's generic ones.
 */
#pragma once

#include "CatalogModel.h"
#include "TFormCatalog.h"

// The event catalog: a list of names, each item keeping its key as text.
class TFormEpreuves : public TFormCatalog {
    Q_OBJECT
public:
    explicit TFormEpreuves(TDataModule1& dataModule, QWidget* parent = nullptr);

    QTableView* ListViewEpreuves = nullptr;
    QAction* ActionAddEpreuve = nullptr;
    QAction* ActionEditEpreuve = nullptr;
    QAction* ActionDellEpreuve = nullptr;
    QMenu* PopupMenuEpreuve = nullptr;
    QAction* PopupMenuAddEpreuve = nullptr;
    QAction* PopupMenuEditEpreuve = nullptr;
    QAction* PopupMenuDellEpreuve = nullptr;
    EpreuvesModel* Epreuves = nullptr;

    void LoadListEpreuves() { Load(); }

public Q_SLOTS:
    // Each slot only forwards to the inherited generic handler, so the base class does all the
    // work and these names just keep the catalog-specific entry points callable.
    void ActionAddEpreuveExecute() { ActionAddExecute(); }
    void ActionEditEpreuveExecute() { ActionEditExecute(); }
    void ActionDellEpreuveExecute() { ActionDellExecute(); }
    void PopupMenuEpreuvePopup() { PopupMenuPopup(); }
};
