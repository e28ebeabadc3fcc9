// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The event catalog window.

#include "CatalogWindow.h"

// The event catalog: a list of names, each item keeping its key as text.
class EventsCatalog : public CatalogWindow {
    Q_OBJECT
public:
    explicit EventsCatalog(Logbook& logbook, QWidget* parent = nullptr);
};
