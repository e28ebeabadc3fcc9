// AuthorisationEditor: the dialog that adds or changes an authorisation to hold a weapon.
#pragma once

#include <QDate>
#include <QDialog>

#include <utility>
#include <vector>

class DateEdit;
class LabeledEdit;
class QComboBox;
class QPushButton;

// An authorisation: its label, the weapon it concerns (-1 for none or several) and its dates.
// The end is proposed five years after the start until the user types one.
class AuthorisationEditor : public QDialog {
    Q_OBJECT
public:
    // The weapons offered: key and list text.
    using WeaponChoices = std::vector<std::pair<int, QString>>;
    AuthorisationEditor(const WeaponChoices& weapons, QWidget* parent = nullptr);

    void setAuthorisation(const QString& label, int weaponKey, const QDate& start, const QDate& end);
    QString label() const;
    int weaponKey() const;
    QDate start() const;
    QDate end() const;

    bool checkEntry();

public Q_SLOTS:
    void accept() override;

private:
    void proposeEnd();

    LabeledEdit* label_ = nullptr;
    QComboBox* weapon_ = nullptr;
    DateEdit* start_ = nullptr;
    DateEdit* end_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool endTyped_ = false; // the user set the end: no more proposals
};
