// SPDX-License-Identifier: GPL-3.0-or-later
// How names are matched when sessions come from elsewhere: case, accents and blanks ignored.
#pragma once

#include <QString>

namespace NameKey {

// The name reduced to what matching looks at: accents dropped, case folded, every blank removed.
// "Sako - TRG 42", "SAKO -TRG42" and "sako - trg 42" give one key.
QString of(const QString& name);

// A name as the program shows a weapon or an ammunition ("make - model"), split back into its
// two parts at the first " - "; without one, the whole name is the first part.
struct Parts {
    QString first;
    QString second;
};
Parts split(const QString& name);

} // namespace NameKey
