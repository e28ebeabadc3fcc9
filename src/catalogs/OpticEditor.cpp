#include "OpticEditor.h"

#include "data/Formats.h"
#include "data/InputRules.h"
#include "widgets/DateEdit.h"
#include "widgets/FormControls.h"
#include "widgets/Icons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QComboBox* pickList(QWidget* parent, const char* name, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);
    combo->setCursor(Qt::PointingHandCursor);
    combo->setMaxVisibleItems(2);
    combo->addItems(items);
    combo->setCurrentIndex(0);
    return combo;
}

// A caption above a control, as the labelled edits have theirs.
QWidget* captioned(QLabel* label, QWidget* control, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label);
    layout->addWidget(control);
    label->setBuddy(control);
    return box;
}

} // namespace

OpticEditor::OpticEditor(QWidget* parent) : CatalogEditor(parent) {
    setObjectName(QStringLiteral("FormAddOptic"));
    setWindowIcon(Icons::get("optiques"));

    LabeledEditMarque = newField("LabeledEditMarque", QStringLiteral("Marque"), {FieldRule::Plain, 50, true});
    LabeledEditModele = newField("LabeledEditModele", QStringLiteral("Modèle"), {FieldRule::Plain, 50, true});
    LabeledEditZoom =
        newField("LabeledEditZoom", QStringLiteral("Variation du zoom"), {FieldRule::Plain, 20, false});
    LabeledEditHauteur = newField("LabeledEditHauteur", QStringLiteral("Hauteur de la lunette"),
                                  {FieldRule::Integer, 2, false});
    Label3 = new QLabel(QStringLiteral("Date d'acquisition"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    DateEditAchat = new DateEdit(this);
    DateEditAchat->setObjectName(QStringLiteral("DateEditAchat"));

    GroupBox1 = new QGroupBox(QStringLiteral("Caractéristiques optionnelles"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    LabeledEditReticule =
        newField("LabeledEditReticule", QStringLiteral("Réticule"), {FieldRule::Plain, 20, true}, GroupBox1);
    LabeledEditFocal = newField("LabeledEditFocal", QStringLiteral("Plan focal (FFP - SFP)"),
                                {FieldRule::Plain, 10, true}, GroupBox1);
    Label1 = new QLabel(QStringLiteral("Illumination du réticule"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBoxIllumination =
        pickList(GroupBox1, "ComboBoxIllumination", {QStringLiteral("Non"), QStringLiteral("Oui")});
    Label2 = new QLabel(QStringLiteral("Système de mesure angulaire"), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBoxSystMesure =
        pickList(GroupBox1, "ComboBoxSystMesure", {QStringLiteral("MRAD"), QStringLiteral("MOA")});
    LabeledEditclicvalue = newField("LabeledEditclicvalue", QStringLiteral("Valeur d'un clic"),
                                    {FieldRule::Plain, 5, false}, GroupBox1);

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(20);
    top->setVerticalSpacing(10);
    top->addWidget(LabeledEditMarque, 0, 0);
    top->addWidget(LabeledEditModele, 0, 1);
    top->addWidget(LabeledEditZoom, 1, 0);
    top->addWidget(LabeledEditHauteur, 1, 1);
    top->addWidget(captioned(Label3, DateEditAchat, this), 2, 0);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 1);

    auto* optional = new QGridLayout(GroupBox1);
    optional->setContentsMargins(12, 10, 12, 12);
    optional->setHorizontalSpacing(20);
    optional->setVerticalSpacing(10);
    optional->addWidget(LabeledEditReticule, 0, 0);
    optional->addWidget(LabeledEditFocal, 0, 1);
    optional->addWidget(captioned(Label1, ComboBoxIllumination, GroupBox1), 1, 0);
    optional->addWidget(captioned(Label2, ComboBoxSystMesure, GroupBox1), 1, 1);
    optional->addWidget(LabeledEditclicvalue, 2, 0);
    optional->setColumnStretch(0, 1);
    optional->setColumnStretch(1, 1);

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(20, 16, 20, 12);
    fields->setSpacing(16);
    fields->addLayout(top);
    fields->addWidget(GroupBox1);
    setContents(fields, QSize(605, 445));

    const QList<QWidget*> order{
        LabeledEditMarque,  LabeledEditModele,    LabeledEditZoom,  LabeledEditHauteur,
        DateEditAchat,      LabeledEditReticule,  LabeledEditFocal, ComboBoxIllumination,
        ComboBoxSystMesure, LabeledEditclicvalue, ButtonOk,         ButtonCancel};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    defaultDate_ = Clock::today();
}

QWidget* OpticEditor::firstField() const {
    return LabeledEditMarque;
}

void OpticEditor::prepareAdd() {
    defaultDate_ = Clock::today();
    DateEditAchat->setDate(defaultDate_);
}

void OpticEditor::setEntry(const OpticRecord& e) {
    LabeledEditMarque->setText(e.marque);
    LabeledEditModele->setText(e.modele);
    LabeledEditZoom->setText(e.zoom);
    LabeledEditHauteur->setText(QString::number(e.hauteur));
    // A stored entry without a date keeps its field empty; today is written if it stays so.
    defaultDate_ = e.hasDate && e.dateachat.date().isValid() ? e.dateachat.date() : Clock::today();
    if (e.hasDate)
        DateEditAchat->setDate(e.dateachat.date());
    else
        DateEditAchat->clear();
    LabeledEditReticule->setText(e.reticule);
    LabeledEditFocal->setText(e.planfocal);
    ComboBoxIllumination->setCurrentIndex(e.illumination == 0 ? 0 : 1);
    // Only "MRAD" exactly; anything else, small letters or nothing included, is taken as MOA.
    ComboBoxSystMesure->setCurrentIndex(e.typereglage == QLatin1String("MRAD") ? 0 : 1);
    LabeledEditclicvalue->setText(e.valeurreglage100);
}

OpticRecord OpticEditor::entry() const {
    OpticRecord e;
    e.marque = trimBlanks(LabeledEditMarque->text());
    e.modele = trimBlanks(LabeledEditModele->text());
    e.hauteur = intFromText(LabeledEditHauteur, 0);
    e.zoom = trimBlanks(LabeledEditZoom->text());
    // An empty field, or one that reads as no date, writes the date the command put in it.
    e.dateachat = DateValue::fromDate(DateEditAchat->date().value_or(defaultDate_));
    e.hasDate = true;
    e.reticule = trimBlanks(LabeledEditReticule->text());
    e.planfocal = trimBlanks(LabeledEditFocal->text());
    e.illumination = ComboBoxIllumination->currentIndex() == 1 ? 1 : 0;
    e.typereglage = ComboBoxSystMesure->currentText();
    e.valeurreglage100 = LabeledEditclicvalue->text();
    return e;
}

bool OpticEditor::loadEntry(Query& query, int key) {
    const std::optional<OpticRecord> stored = OpticRecord::read(query, key);
    if (!stored)
        return false;
    setEntry(*stored);
    return true;
}

bool OpticEditor::checkEntry() {
    const QString& message = Catalogs::optics().mandatory;
    if (trimBlanks(LabeledEditMarque->text()).isEmpty())
        return refuse(message, LabeledEditMarque);
    if (trimBlanks(LabeledEditModele->text()).isEmpty())
        return refuse(message, LabeledEditModele);
    return true;
}

void OpticEditor::insertEntry(Query& query) const {
    entry().insert(query);
}

void OpticEditor::updateEntry(Query& query, int key) const {
    entry().update(query, key);
}
