// SPDX-License-Identifier: GPL-3.0-or-later
// The user manual: where it is and how it is opened.
#pragma once

#include <QString>

// The user manual, a PDF shipped beside the executable and opened by the desktop.
namespace Documentation {

inline constexpr char FileName[] = "Carnetir-Documentation.pdf";

// The manual's place: the folder of the executable, never the working folder.
QString manualPath(const QString& appDir);

// Asks the desktop to open the manual, without waiting and whatever comes of it; when the file
// is not there, says so in a plain message.
void openManual(const QString& appDir);

} // namespace Documentation
