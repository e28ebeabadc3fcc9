// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The ammunition catalog window.

#include "CatalogWindow.h"

// The ammunition catalog.
class AmmunitionCatalog : public CatalogWindow {
    Q_OBJECT
public:
    explicit AmmunitionCatalog(Logbook& logbook, QWidget* parent = nullptr);
};
