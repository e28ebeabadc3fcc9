// SPDX-License-Identifier: GPL-3.0-or-later
#include "Seam.h"

#include <QFileInfo>

#include <stdexcept>

// If the installed Prompt is not also a Seam, the cast yields null and the call throws, so callers
// never get a bad reference.
Seam& Seam::current() {
    auto* seam = dynamic_cast<Seam*>(&Prompt::current());
    if (!seam)
        throw std::logic_error("no Seam installed");
    return *seam;
}

// For example, "notes" with "txt" gives "notes.txt", while "notes.csv" is kept as it is. An empty
// path stays empty, so a cancelled dialog stays cancelled.
QString Seam::withDefaultSuffix(const QString& path, const QString& suffix) {
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

bool Seam::isDesktopUrlAllowed(const QUrl& url) {
    if (!url.isValid())
        return false;
    if (url.isLocalFile())
        return url.host().isEmpty() && !url.toLocalFile().isEmpty();
    // The scheme is lowercased before comparing. Any other scheme, such as mailto, returns false,
    // and so does a web address without a host.
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}
