#pragma once

#include "CatalogWindow.h"

// The event catalog: a list of names, each item keeping its key as text.
class EventsCatalog : public CatalogWindow {
    Q_OBJECT
public:
    explicit EventsCatalog(Logbook& dataModule, QWidget* parent = nullptr);
};
