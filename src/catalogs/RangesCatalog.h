// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shooting-range catalog window.

#include "CatalogWindow.h"

// The shooting-range catalog.
class RangesCatalog : public CatalogWindow {
    Q_OBJECT
public:
    explicit RangesCatalog(Logbook& logbook, QWidget* parent = nullptr);
};
