// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's own pictures, compiled into it (resources/icons/<name>.svg).
namespace Icons {
QIcon get(const char* name);
// The path of a picture in the resources, for widgets that load it themselves.
QString path(const char* name);
// Registers the compiled-in pictures; called by get() and path(), safe to call again.
void init();
} // namespace Icons
