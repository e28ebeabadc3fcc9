// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the register's windows show: the "Carnet de tir" window, its dialogs and the
// reminders band of the main window.
#pragma once

#include "data/Formats.h"

#include <QString>

namespace RegisterText {

// A count and its words, agreed as French agrees them: singular up to 1, plural from 2.
inline QString counted(int count, const QString& singular, const QString& plural) {
    // Builds the number, one space, then the word Formats::plural picks for that count. Count and
    // word come from the same int, so they cannot disagree.
    return QString::number(count) + QLatin1Char(' ') + Formats::plural(count, singular, plural);
}

// The window's count label uses this with the row count of the sessions model.
inline QString controlledSessions(int count) {
    return counted(count, QStringLiteral("séance contrôlée"), QStringLiteral("séances contrôlées"));
}

// ---- Window and tabs --------------------------------------------------------------------------
inline const QString Caption = QStringLiteral("Carnet de tir");
// Tab captions, in the order RegisterWindow adds the tabs. SessionsTab captions the table built by
// buildSessionsTab; the other four caption the panels.
inline const QString SessionsTab = QStringLiteral("Séances contrôlées");
inline const QString FirstApplicationTab = QStringLiteral("Première demande");
inline const QString RenewalTab = QStringLiteral("Renouvellement");
inline const QString ShooterTab = QStringLiteral("Fiche du tireur");
inline const QString RulesTab = QStringLiteral("Règles");
// Label of the button that runs printRecord. The ellipsis marks that the period dialog and a file
// dialog come before anything is written.
inline const QString Print = QStringLiteral("Imprimer le relevé...");
inline const QString Close = QStringLiteral("Fermer");
// Shown between the two buttons, word-wrapped and given the stretch, so it takes the width they
// leave.
inline const QString Disclaimer =
    QStringLiteral("Carnetir vous aide à préparer votre dossier : l'avis préalable est rendu par la "
                   "fédération, au vu du registre tenu par le club.");

// ---- Controlled sessions ----------------------------------------------------------------------
inline const QString SessionsHint =
    QStringLiteral("Une séance devient contrôlée dans la fenêtre de la session (case « Séance contrôlée »).");

// ---- First application ------------------------------------------------------------------------
inline const QString ApplicationDate = QStringLiteral("Date de la demande");
inline const QString Check = QStringLiteral("Vérifier");
// Two placeholders, filled in order by successive arg calls: the first and last days of the period
// listed under it.
inline const QString DaysInWindow = QStringLiteral("Jours de séance contrôlée du %1 au %2 :");
inline const QString NoDays = QStringLiteral("Aucune séance contrôlée dans cette période.");
// These fit the two kinds of window day in checkFirstApplication. One is a day kept in the chain;
// the other is a day greedyChain skips because it falls before the last kept day plus the spacing
// months.
inline const QString DayCounts = QStringLiteral("compte");
inline const QString DayTooClose = QStringLiteral("trop proche de la précédente");
// Four placeholders, in the order the sentence reads them: the session count, the spacing months,
// the window months and the application date.
inline const QString FirstMet =
    QStringLiteral("Conditions remplies : %1 séances contrôlées espacées d'au moins %2 mois dans les %3 "
                   "mois qui précèdent le %4.");
// The same when the rules ask for a single session, which no spacing concerns.
inline const QString FirstMetOne =
    QStringLiteral("Conditions remplies : 1 séance contrôlée dans les %1 mois qui précèdent le %2.");
// The sentence has no noun of its own, so %1 takes a whole counted phrase rather than a bare
// number.
inline const QString FirstMissing = QStringLiteral("Il manque %1.");
// Fits nextCountsFrom of a check not met: the last chain day plus the spacing, never before the
// application date. A session held on that day itself counts.
inline const QString FirstNextFrom =
    QStringLiteral("La prochaine séance contrôlée comptera si elle a lieu à partir du %1.");
// Makes sense only with a valid earliestApplication. That date stays invalid when no way of
// holding the missing sessions keeps the chain's first day inside the window of its last.
inline const QString FirstEarliest =
    QStringLiteral("La demande pourra être faite au plus tôt le %1, si les séances manquantes ont lieu à "
                   "ces dates.");
// Fits leavesWindowOn. With twelve months, a session on 29/02 still counts on 28/02 a year later
// and leaves on 01/03.
inline const QString FirstLeaves = QStringLiteral("La séance du %1 sortira de la période le %2.");

// ---- Renewal ----------------------------------------------------------------------------------
inline const QString Authorisation = QStringLiteral("Autorisation");
inline const QString TypedDates = QStringLiteral("Dates saisies");
inline const QString From = QStringLiteral("Du");
inline const QString To = QStringLiteral("au");
// Three placeholders: the gap months and the two ends of the span searched. The span runs from the
// start to until, the earlier of the end and today.
inline const QString NoGap =
    QStringLiteral("Pratique régulière : aucune interruption de %1 mois ou plus entre le %2 et le %3.");
// One line per Gap, with %1 and %2 as its from and to. A gap is listed only when to reaches from
// plus the longest gap months, so %3 is at least that long.
inline const QString Gap = QStringLiteral("Interruption du %1 au %2 (%3 sans séance).");
inline const QString GapsFound = QStringLiteral("%1 de %2 mois ou plus :");
// Takes the file-by date, then the notice months, then the end it is counted back from.
inline const QString FileBy =
    QStringLiteral("Le renouvellement doit être déposé au plus tard le %1 (%2 mois avant la fin, le %3).");
// Fits the Overdue urgency: today is past the file-by date but not past the end. Once past the
// end, AuthorisationEnded fits instead.
inline const QString FileOverdue = QStringLiteral("La date de dépôt du renouvellement (%1) est dépassée.");
// Fits practiceNeededBy, which is the last practice plus the longest gap months, minus one day.
// With twelve months and a last session on the 10th, it is the 9th a year later, since a session
// on the 10th would already close a gap.
inline const QString PracticeNeededBy =
    QStringLiteral("Prochaine séance à faire au plus tard le %1 pour éviter une interruption.");
inline const QString AuthorisationEnded = QStringLiteral("Cette autorisation a pris fin le %1.");
inline const QString NoAuthorisation =
    QStringLiteral("Aucune autorisation enregistrée : saisissez les dates à vérifier.");

// ---- Shooter's file and authorisations --------------------------------------------------------
inline const QString Name = QStringLiteral("Nom");
inline const QString FirstName = QStringLiteral("Prénom");
inline const QString Licence = QStringLiteral("Numéro de licence");
inline const QString Club = QStringLiteral("Club (nom, numéro d'affiliation)");
inline const QString LicenceEnd = QStringLiteral("Fin de validité de la licence");
inline const QString Certificate = QStringLiteral("Date du certificat médical");
inline const QString PlannedApplication = QStringLiteral("Date prévue de première demande");
inline const QString SaveShooter = QStringLiteral("Enregistrer la fiche");
inline const QString Authorisations = QStringLiteral("Autorisations de détention");
inline const QString AddAuthorisation = QStringLiteral("Ajouter");
inline const QString EditAuthorisation = QStringLiteral("Modifier");
inline const QString DeleteAuthorisation = QStringLiteral("Supprimer");
inline const QString AddAuthorisationCaption = QStringLiteral("Ajouter une autorisation");
inline const QString EditAuthorisationCaption = QStringLiteral("Modifier une autorisation");
inline const QString ConfirmDeleteAuthorisation =
    QStringLiteral("Êtes-vous sûr(e) de vouloir supprimer l'autorisation : %1 ?");
inline const QString AuthorisationLabel =
    QStringLiteral("Libellé (par exemple : Autorisation catégorie B n° 2024-1234)");
inline const QString AuthorisationWeapon = QStringLiteral("Arme concernée");
inline const QString AuthorisationStart = QStringLiteral("Début de validité");
inline const QString AuthorisationEnd = QStringLiteral("Fin de validité");
inline const QString NoWeapon = QStringLiteral("(aucune ou plusieurs)");
// Refusals of the authorisation entry: an empty label, or a start or end date outside the range
// the message states.
inline const QString AuthorisationLabelRequired =
    QStringLiteral("Le libellé de l'autorisation est obligatoire.");
inline const QString AuthorisationDatesRequired =
    QStringLiteral("Les dates de début et de fin doivent être des dates valides, entre le 01/01/1900 et le "
                   "31/12/2999.");
// %1 is the text as typed, quoted back so the user sees which field to correct or clear.
inline const QString ShooterDateUnreadable =
    QStringLiteral("La date « %1 » n'est pas une date valide : corrigez-la ou effacez-la.");
inline const QString ShooterSaved = QStringLiteral("La fiche du tireur est enregistrée.");

// ---- Rules ------------------------------------------------------------------------------------
inline const QString RulesIntro =
    QStringLiteral("Les valeurs du règlement (arrêté du 28 avril 2020) sont proposées ; votre club peut "
                   "demander davantage.");
// Labels of the five rules, in the order of the RegisterRules fields.
inline const QString SessionsRequired = QStringLiteral("Séances contrôlées exigées");
inline const QString SpacingMonths = QStringLiteral("Espacement minimal entre deux séances (mois)");
inline const QString WindowMonths = QStringLiteral("Période prise en compte avant la demande (mois)");
inline const QString GapMonths = QStringLiteral("Interruption qui fait échouer le renouvellement (mois)");
inline const QString NoticeMonths = QStringLiteral("Délai de dépôt avant la fin d'une autorisation (mois)");
// Fits a false return from RegisterRules::write. %1 names the configuration file.
inline const QString RulesNotSaved =
    QStringLiteral("Les règles n'ont pas pu être enregistrées dans le fichier %1 : elles ne valent que "
                   "jusqu'à la fermeture de Carnetir.");
inline const QString RegulationValues = QStringLiteral("Valeurs du règlement");

// ---- Printing ---------------------------------------------------------------------------------
inline const QString PrintTitle = QStringLiteral("Imprimer le relevé des séances contrôlées");
inline const QString PrintPeriodIntro = QStringLiteral("Séances contrôlées à faire figurer dans le relevé :");
inline const QString PeriodFrom = QStringLiteral("Du");
inline const QString PeriodTo = QStringLiteral("Au");
// The two refusals of PrintPeriodDialog::checkEntry: a date that cannot be read, and a start after
// the end.
inline const QString PeriodUnreadable =
    QStringLiteral("Les deux dates de la période doivent être des dates valides, entre le 01/01/1900 et le "
                   "31/12/2999.");
inline const QString PeriodReversed = QStringLiteral("La date de fin doit suivre la date de début.");
inline const QString PdfFilter = QStringLiteral("Documents PDF (*.pdf)");
// Offered as the file name in the save request printRecord builds, with the pdf filter and suffix
// beside it.
inline const QString PdfName = QStringLiteral("Releve-seances-controlees.pdf");
inline const QString PrintFailed = QStringLiteral("Le relevé n'a pas pu être enregistré : %1");
// Here the record is written but not opened. %1 receives the path with the platform's separators,
// as printRecord passes it.
inline const QString PrintNotOpened =
    QStringLiteral("Le relevé est enregistré dans le fichier %1, mais aucun programme n'a pu l'ouvrir.");

// ---- Errors of the writes ---------------------------------------------------------------------
inline const QString ControlError = QStringLiteral("Erreur d'enregistrement du contrôle de la séance : ");
inline const QString ShooterError = QStringLiteral("Erreur d'enregistrement de la fiche du tireur : ");
inline const QString AuthorisationError = QStringLiteral("Erreur d'enregistrement de l'autorisation : ");

// ---- Sessions view and reminders --------------------------------------------------------------
inline const QString CloseReminders = QStringLiteral("Masquer les rappels");
inline const QString OpenRegisterLink = QStringLiteral("Ouvrir le carnet de tir (F12)");
// Reminder lines, with %1 naming the authorisation and %2 its file-by date. The first is for a
// renewal still due; the second is for when that date has passed.
inline const QString RenewalDue = QStringLiteral("%1 : le renouvellement est à déposer au plus tard le %2.");
inline const QString RenewalOverdue =
    QStringLiteral("%1 : la date de dépôt du renouvellement (%2) est dépassée.");
inline const QString CertificateOld =
    QStringLiteral("Le certificat médical date du %1 : pensez à le renouveler.");
inline const QString LicenceEnding = QStringLiteral("La licence prend fin le %1 : pensez à la renouveler.");
inline const QString LicenceEnded = QStringLiteral("La licence a pris fin le %1.");
// Takes the planned date, then the missing sessions as a counted phrase, as FirstMissing does.
inline const QString FirstApplicationMissing =
    QStringLiteral("Première demande prévue le %1 : il manque %2.");

} // namespace RegisterText
