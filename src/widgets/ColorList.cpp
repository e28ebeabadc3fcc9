// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorList.h"

#include "Seam.h"
#include "data/Colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace {

// Item data: the colour value, or this role's flag for the chooser entry.
constexpr int ChooserRole = Qt::UserRole + 1;
// CustomRole flags the single custom entry, so customIndex() can find it and setColorValue() never
// matches a value against it.
constexpr int CustomRole = Qt::UserRole + 2;

// Sets both the icon size of the list and the width of the rainbow gradient.
const QSize SwatchSize(28, 14);

// Draws the border one pixel inside the pixmap (a 27x14 rectangle in a 28x15 area), so the right
// and bottom edges stay visible.
QIcon swatch(const QBrush& fill) {
    QPixmap pixmap(SwatchSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(fill);
    painter.drawRect(QRect(QPoint(0, 0), SwatchSize - QSize(1, 1)));
    return QIcon(pixmap);
}

QIcon rainbow() {
    QLinearGradient gradient(0, 0, SwatchSize.width(), 0);
    // Six steps give seven stops at hues 0, 60, …, 300 and 360 % 360 = 0, so the gradient ends on
    // the red it starts with.
    const int steps = 6;
    for (int i = 0; i <= steps; ++i)
        gradient.setColorAt(double(i) / steps, QColor::fromHsv((i * 360 / steps) % 360, 200, 255));
    return swatch(gradient);
}

} // namespace

const QList<ColorList::NamedColor>& ColorList::namedColors() {
    // Built once, on the first call, as a function-local static; the returned reference stays
    // valid for the rest of the program.
    static const QList<NamedColor> colors = {
        {"Noir", 0},
        {"Bordeaux", 128},
        {"Vert", 32768},
        {"Olive", 32896},
        {"Bleu marine", 8388608},
        {"Violet", 8388736},
        {"Bleu canard", 8421376},
        {"Gris", 8421504},
        {"Argent", 12632256},
        {"Rouge", 255},
        {"Vert clair", 65280},
        {"Jaune", 65535},
        {"Bleu", 16711680},
        {"Fuchsia", 16711935},
        {"Cyan", 16776960},
        {"Blanc", 16777215},
        {"Vert d'eau", 12639424},
        {"Bleu ciel", 15780518},
        {"Crème", 15793151},
        {"Gris moyen", 10789024},
    };
    return colors;
}

QString ColorList::chooserText() {
    return QStringLiteral("Autre couleur...");
}

QString ColorList::customText() {
    return QStringLiteral("Personnalisée");
}

ColorList::ColorList(QWidget* parent) : QComboBox(parent) {
    setIconSize(SwatchSize);
    setMaxVisibleItems(24);
    // The chooser is row 0 and carries no colour data; named entries follow from row 1, until a
    // custom entry is inserted there.
    addItem(rainbow(), chooserText());
    setItemData(0, true, ChooserRole);
    for (const NamedColor& named : namedColors())
        addItem(swatch(intToColor(named.value)), QString::fromUtf8(named.name), named.value);
    // shownValue_ starts at -1, so this first select() always emits colorValueChanged, before any
    // outside receiver can be connected.
    setColorValue(DefaultColorValue);
    // activated fires only for user picks, not for setCurrentIndex(), so programmatic changes go
    // through select() alone.
    connect(this, qOverload<int>(&QComboBox::activated), this, &ColorList::onActivated);
}

int ColorList::colorValue() const {
    const QVariant value = itemData(currentIndex());
    // Only the chooser row has no data, so it reads as the default value.
    return value.isValid() ? value.toInt() : DefaultColorValue;
}

QColor ColorList::color() const {
    return intToColor(colorValue());
}

int ColorList::customIndex() const {
    for (int i = 0; i < count(); ++i) {
        if (itemData(i, CustomRole).toBool())
            return i;
    }
    return -1;
}

void ColorList::setColorValue(int value) {
    for (int i = 0; i < count(); ++i) {
        const QVariant data = itemData(i);
        // The custom row is skipped even if it already holds this value; execution then falls
        // through and reuses that same row.
        if (data.isValid() && data.toInt() == value && !itemData(i, CustomRole).toBool()) {
            select(i);
            return;
        }
    }
    // One custom entry, just under the chooser, reused for each new colour. It keeps the value
    // exactly as given so that a stored value goes back unchanged.
    int index = customIndex();
    if (index < 0) {
        // Inserting at row 1 shifts every named entry down one row; shown_ follows its entry
        // because it is a persistent index.
        index = 1;
        insertItem(index, QString(), value);
        setItemData(index, true, CustomRole);
    }
    setItemText(index, customText());
    setItemIcon(index, swatch(intToColor(value)));
    setItemData(index, value);
    select(index);
}

void ColorList::select(int index) {
    setCurrentIndex(index);
    // Kept as a persistent index, so it still points at the same entry after the custom row is
    // inserted above it.
    shown_ = QPersistentModelIndex(model()->index(index, modelColumn()));
    // Emits only on a real change, so selecting the current value again stays silent.
    if (colorValue() != shownValue_) {
        shownValue_ = colorValue();
        Q_EMIT colorValueChanged(shownValue_);
    }
}

void ColorList::onActivated(int index) {
    // Picking the chooser opens the dialog instead of making "Autre couleur..." the selection.
    if (itemData(index, ChooserRole).toBool())
        chooseOtherColor();
    else
        select(index);
}

void ColorList::chooseOtherColor() {
    // Back on the entry shown before, so that a cancelled chooser changes nothing.
    setCurrentIndex(shown_.row());
    const QColor chosen = seam().chooseColor(this, color());
    // A cancelled dialog returns an invalid colour and leaves the restored entry. A chosen colour
    // equal to a named value selects that named entry.
    if (chosen.isValid())
        setColorValue(colorToInt(chosen));
}
