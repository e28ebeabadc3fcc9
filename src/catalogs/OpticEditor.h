#pragma once

#include "CatalogEditor.h"
#include "CatalogRecords.h"

class DateEdit;
class QComboBox;
class QGroupBox;
class QLabel;

// The optics editor, for adding and for changing an entry.
class OpticEditor : public CatalogEditor {
    Q_OBJECT
public:
    explicit OpticEditor(QWidget* parent = nullptr);

    LabeledEdit* LabeledEditMarque = nullptr;
    LabeledEdit* LabeledEditModele = nullptr;
    LabeledEdit* LabeledEditZoom = nullptr;
    LabeledEdit* LabeledEditHauteur = nullptr;
    QLabel* Label3 = nullptr;
    DateEdit* DateEditAchat = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    LabeledEdit* LabeledEditReticule = nullptr;
    LabeledEdit* LabeledEditFocal = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBoxIllumination = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBoxSystMesure = nullptr;
    LabeledEdit* LabeledEditclicvalue = nullptr;

    // Today in the date field; the date written when the field is left empty or unreadable.
    void prepareAdd() override;
    // Shows a stored entry; its date becomes the one written when the field is left empty or
    // unreadable (today when it has none).
    void setEntry(const OpticRecord& entry);
    // Texts trimmed except the click value; the date typed, or the default date.
    OpticRecord entry() const;

    bool loadEntry(Query& query, int key) override;
    bool checkEntry() override;
    void insertEntry(Query& query) const override;
    void updateEntry(Query& query, int key) const override;

protected:
    QWidget* firstField() const override;

private:
    QDate defaultDate_;
};
