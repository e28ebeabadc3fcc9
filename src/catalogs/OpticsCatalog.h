#pragma once

#include "CatalogWindow.h"

// The optics catalog.
class OpticsCatalog : public CatalogWindow {
    Q_OBJECT
public:
    explicit OpticsCatalog(Logbook& dataModule, QWidget* parent = nullptr);
};
