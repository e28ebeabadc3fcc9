// SPDX-License-Identifier: GPL-3.0-or-later
// WeaponCategory: a weapon's category written as the national reference writes it ("A1", "B 1°",
// "C 1° b)", "D"), read from what a user types ("Catégorie B", "cat. c 1 b", "b1°").
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace WeaponCategory {

// The category in the reference's form: the group (A1, A2, B, C, D; A for a bare A), then its
// item, a number ("1°") and a letter ("b)"), each when given. Empty for an empty text; nothing
// when the text cannot be read as a category.
std::optional<QString> read(const QString& typed);

// The group of the rack: "A", "B", "C" or "D"; empty when the text is no category.
QString letter(const QString& typed);

// The categories offered: the groups, then the items found in the reference, in its order.
QStringList offered(const QStringList& fromReference = {});

} // namespace WeaponCategory
