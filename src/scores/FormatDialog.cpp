// SPDX-License-Identifier: GPL-3.0-or-later
// The format dialog of an event: ready-made formats, series, shots and scoring.
#include "FormatDialog.h"

#include "ScoreStore.h"

#include "data/Formats.h"
#include "data/Logbook.h"
#include "widgets/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

namespace Text {
const QString Caption = QStringLiteral("Format de l'épreuve");
const QString Event = QStringLiteral("Epreuve");
const QString Preset = QStringLiteral("Format prêt à l'emploi");
const QString Typed = QStringLiteral("Format saisi");
const QString Series = QStringLiteral("Nombre de séries");
const QString Shots = QStringLiteral("Coups par série");
const QString Decimal = QStringLiteral("Points décimaux (au dixième)");
const QString MaxShot = QStringLiteral("Points au plus par coup");
const QString Maximum = QStringLiteral("Maximum");
const QString MaximumText = QStringLiteral("%1 points par série, %2 points au total");
const QString NoMaxShot = QStringLiteral("Un coup doit pouvoir rapporter plus de zéro point.");
const QString SaveError = QStringLiteral("Erreur d'enregistrement du format de l'épreuve : ");
} // namespace Text

} // namespace

FormatDialog::FormatDialog(QWidget* parent) : EntryDialog(parent) {
    setObjectName(QStringLiteral("FormFormatEpreuve"));
    setWindowTitle(Text::Caption);
    eventLabel_ = Controls::boldLabel(this, "LabelEpreuve");
    preset_ = new QComboBox(this);
    preset_->setObjectName(QStringLiteral("ComboBoxFormats"));
    // Index 0 is the typed format, so preset i sits at index i + 1; applyPreset and updateMaximum
    // rely on this offset.
    preset_->addItem(Text::Typed);
    for (const FormatPreset& p : ScoreRules::presets())
        preset_->addItem(p.name);
    series_ = new QSpinBox(this);
    series_->setObjectName(QStringLiteral("SpinSeries"));
    series_->setRange(1, ScoreRules::MaxSeries);
    shots_ = new QSpinBox(this);
    shots_->setObjectName(QStringLiteral("SpinCoups"));
    shots_->setRange(1, ScoreRules::MaxShots);
    decimal_ = new QCheckBox(Text::Decimal, this);
    decimal_->setObjectName(QStringLiteral("CheckBoxDecimal"));
    maxShot_ = new QDoubleSpinBox(this);
    maxShot_->setObjectName(QStringLiteral("SpinMaxCoup"));
    maxShot_->setDecimals(1);
    // The spin box accepts 0, which checkEntry refuses.
    maxShot_->setRange(0, 1000);
    maxShot_->setSingleStep(0.1);
    maximum_ = new QLabel(this);
    maximum_->setObjectName(QStringLiteral("LabelMaximum"));

    auto* form = new QFormLayout;
    form->setContentsMargins(24, 20, 24, 12);
    form->addRow(Text::Event, eventLabel_);
    form->addRow(Text::Preset, preset_);
    form->addRow(Text::Series, series_);
    form->addRow(Text::Shots, shots_);
    form->addRow(QString(), decimal_);
    form->addRow(Text::MaxShot, maxShot_);
    form->addRow(Text::Maximum, maximum_);
    band_ = DialogParts::layOutFormAndBand(this, form);
    setMinimumWidth(560);

    // activated fires only on the user's choice, not on setCurrentIndex, so the index changes made
    // in code never apply a preset again.
    connect(preset_, qOverload<int>(&QComboBox::activated), this, &FormatDialog::applyPreset);
    // Changing the scoring proposes its usual most per shot.
    connect(decimal_, &QCheckBox::toggled, this,
            [this](bool decimal) { maxShot_->setValue(ScoreRules::defaultMaxShot(decimal)); });
    // A value changed by hand is no ready-made format any more.
    connect(series_, qOverload<int>(&QSpinBox::valueChanged), this, &FormatDialog::updateMaximum);
    connect(shots_, qOverload<int>(&QSpinBox::valueChanged), this, &FormatDialog::updateMaximum);
    connect(maxShot_, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &FormatDialog::updateMaximum);
    // Qt calls the slots in connection order: the lambda first sets the proposed most per shot,
    // then the maximum is shown for the new scoring.
    connect(decimal_, &QCheckBox::toggled, this, &FormatDialog::updateMaximum);
}

bool FormatDialog::edit(Logbook& logbook, QWidget* parent, int event, const QString& eventName) {
    // Empty when the event has no stored format.
    const std::optional<EventFormat> stored = ScoreStore::format(logbook.query(), event);
    EventFormat format;
    {
        // The dialog is closed and destroyed before anything is written.
        FormatDialog dialog(parent);
        // Without a stored format, the first ready-made format for this event is proposed.
        dialog.setFormat(eventName,
                         stored.value_or(ScoreRules::formatOf(ScoreRules::presets().front(), event)),
                         stored.has_value());
        if (!dialog.confirmEntry())
            return false;
        format = dialog.format();
    }
    // The event always comes from the argument, whatever the dialog holds.
    format.event = event;
    // An unchanged format writes nothing, so true means a write was made.
    if (stored && *stored == format)
        return false;
    return logbook.write(Logbook::WriteKind::Update, Text::SaveError,
                         [&](Query& query) { ScoreStore::saveFormat(query, format); });
}

void FormatDialog::setFormat(const QString& eventName, const EventFormat& format, bool stored) {
    event_ = format.event;
    eventLabel_->setText(eventName);
    // Without the blocker, setChecked would replace the stored most per shot with the default of
    // its scoring.
    const QSignalBlocker blocker(decimal_);
    series_->setValue(format.series);
    shots_->setValue(format.shots);
    decimal_->setChecked(format.decimal);
    maxShot_->setValue(format.maxShot);
    // Set after the values, then checked by updateMaximum: a stored format shows as typed even
    // when it equals a ready-made one, while the first ready-made format stays chosen because its
    // values are its own.
    preset_->setCurrentIndex(stored ? 0 : 1);
    updateMaximum();
}

EventFormat FormatDialog::format() const {
    EventFormat f;
    f.event = event_;
    f.series = series_->value();
    f.shots = shots_->value();
    f.decimal = decimal_->isChecked();
    f.maxShot = maxShot_->value();
    return f;
}

bool FormatDialog::checkEntry() {
    // The negated test also refuses a value that is not a number, as well as zero.
    if (!(maxShot_->value() > 0))
        return refuse(Text::NoMaxShot, maxShot_);
    return true;
}

void FormatDialog::applyPreset(int index) {
    // Index 0, the typed format, or any index beyond the list changes nothing.
    if (index < 1 || index > int(ScoreRules::presets().size()))
        return;
    const EventFormat f = ScoreRules::formatOf(ScoreRules::presets()[size_t(index - 1)], event_);
    // Keeps the toggle from replacing the preset's own most per shot with the default of its
    // scoring.
    const QSignalBlocker blocker(decimal_);
    series_->setValue(f.series);
    shots_->setValue(f.shots);
    decimal_->setChecked(f.decimal);
    maxShot_->setValue(f.maxShot);
    // Each setValue above calls updateMaximum, which can drop the choice to 0 while the values are
    // half set, so the index is set again afterwards.
    preset_->setCurrentIndex(index);
    updateMaximum();
}

void FormatDialog::updateMaximum() {
    // Read back from the widgets, so it holds whatever has just been set.
    const EventFormat f = format();
    maximum_->setText(
        Text::MaximumText.arg(Formats::upTo(f.maxPerSeries(), 1), Formats::upTo(f.maxTotal(), 1)));
    // The choice shows a ready-made format only while the values are its own.
    const int index = preset_->currentIndex();
    // Picking a ready-made format then changing its shots per series makes the values differ, and
    // the choice goes back to the typed format.
    if (index >= 1 && !(ScoreRules::formatOf(ScoreRules::presets()[size_t(index - 1)], event_) == f))
        preset_->setCurrentIndex(0);
}
