#pragma once

#include "CatalogWindow.h"

// The shooting-range catalog.
class RangesCatalog : public CatalogWindow {
    Q_OBJECT
public:
    explicit RangesCatalog(Logbook& dataModule, QWidget* parent = nullptr);
};
