#pragma once

#include "CatalogWindow.h"

// The ammunition catalog.
class AmmunitionCatalog : public CatalogWindow {
    Q_OBJECT
public:
    explicit AmmunitionCatalog(Logbook& dataModule, QWidget* parent = nullptr);
};
