// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QPersistentModelIndex>

// A drop-down list of colours: the sixteen standard named colours and the four extended ones
// under plain French names, each with a swatch, plus "Autre couleur..." which opens the colour
// chooser for any other colour. Values are packed as red + 256 x green + 65536 x blue.
// A value that no named entry has (chosen, or set by the program) is shown as one custom entry.
class ColorList : public QComboBox {
    Q_OBJECT
public:
    struct NamedColor {
        const char* name;
        int value;
    };
    // The named entries, in the order of the list.
    static const QList<NamedColor>& namedColors();
    static QString chooserText();
    static QString customText();

    explicit ColorList(QWidget* parent = nullptr);

    // The selected colour value; grey until something else is chosen.
    int colorValue() const;
    QColor color() const;
    // Selects the entry of that value, adding a custom entry when no named one has it.
    void setColorValue(int value);

Q_SIGNALS:
    void colorValueChanged(int value);

private:
    void onActivated(int index);
    void chooseOtherColor();
    int customIndex() const;
    void select(int index);

    // The colour entry selected last, to come back to when the chooser is cancelled; it follows
    // its row when the custom entry is inserted above it.
    QPersistentModelIndex shown_;
    int shownValue_ = -1;
};
