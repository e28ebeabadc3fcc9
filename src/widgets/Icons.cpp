// SPDX-License-Identifier: GPL-3.0-or-later
#include "Icons.h"

// A static library's resources are linked in only when something asks for them.
static void registerResources() {
    Q_INIT_RESOURCE(resources);
}

namespace Icons {

void init() {
    static const bool done = (registerResources(), true);
    Q_UNUSED(done);
}

QString path(const char* name) {
    init();
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
}

QIcon get(const char* name) {
    return QIcon(path(name));
}

} // namespace Icons
