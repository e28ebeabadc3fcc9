// SPDX-License-Identifier: GPL-3.0-or-later
// The user manual: where it is and how it is opened.
#include "Documentation.h"

#include "widgets/Seam.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace Documentation {

namespace Text {
const QString NotFound = QStringLiteral("Fichier de la documentation introuvable");
} // namespace Text

QString manualPath(const QString& appDir) {
    return QDir(appDir).filePath(QLatin1String(FileName));
}

void openManual(const QString& appDir) {
    const QString path = manualPath(appDir);
    // isFile() follows a symbolic link, so a link to an existing manual counts and a broken one
    // does not; a folder of that name is no manual either.
    if (!QFileInfo(path).isFile()) {
        prompt().plain(Text::NotFound);
        return;
    }
    // A local-file address: the path never goes through a shell.
    seam().openUrl(QUrl::fromLocalFile(path));
}

} // namespace Documentation
