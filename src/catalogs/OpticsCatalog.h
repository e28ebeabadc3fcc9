// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The optics catalog window.

#include "CatalogWindow.h"

// The optics catalog.
class OpticsCatalog : public CatalogWindow {
    Q_OBJECT
public:
    explicit OpticsCatalog(Logbook& logbook, QWidget* parent = nullptr);
};
