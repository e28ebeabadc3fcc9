// Every text the charts window shows.
#pragma once

#include <QString>
#include <QStringList>

namespace ChartsText {

// Window caption.
inline const QString Caption = QStringLiteral("Graphiques");
inline const QString ChartLabel = QStringLiteral("Graphique");
// In the order of ChartsWindow::Chart.
inline const QStringList Charts{QStringLiteral("Tirs par mois"), QStringLiteral("Sessions par mois"),
                                QStringLiteral("Coût des munitions par mois"),
                                QStringLiteral("Tirs depuis chaque nettoyage")};
// The two weapon choices; AllWeapons also fills the title's second place when no single weapon is
// shown.
inline const QString CurrentWeapon = QStringLiteral("Arme sélectionnée");
inline const QString AllWeapons = QStringLiteral("Toutes les armes");
// Label of the button that opens the save dialog.
inline const QString SaveImage = QStringLiteral("Enregistrer l'image…");
inline const QString Close = QStringLiteral("Fermer");
// Chart title: chart, weapon or "Toutes les armes", period.
inline const QString Title = QStringLiteral("%1 - %2 (%3)");

// ---- Empty states ---------------------------------------------------------------------------
inline const QString NoLogbook = QStringLiteral("Aucune base de données n'est ouverte.");
// Empty-state message when no weapon is selected.
inline const QString NoWeapon = QStringLiteral("Aucune arme n'est sélectionnée.");
inline const QString NoSession = QStringLiteral("Aucune session de tir sur cette période.");
// Empty-state message: the sessions of the period hold no munition with a known price, so the cost
// is nil.
inline const QString NoPrice =
    QStringLiteral("Aucune munition à prix connu dans les sessions de cette période : le coût est nul.");
// %1 takes the read error's message.
inline const QString ReadFailed = QStringLiteral("Les chiffres n'ont pas pu être lus : %1");

// ---- Series and tooltips --------------------------------------------------------------------
inline const QString DeletedWeapon = QStringLiteral("Arme supprimée");
// Series names for the sessions and cost charts.
inline const QString Sessions = QStringLiteral("Sessions");
inline const QString Cost = QStringLiteral("Coût des munitions");
// The legend names the three counts as the alerts do; their tooltips say what is counted.
inline const QString Copper = QStringLiteral("Décuivrant");
inline const QString Carbon = QStringLiteral("Décarbonant");
inline const QString Moderator = QStringLiteral("Nettoyage MDS");
// Each count line named by what it counts since; the three Seuil texts below name the matching
// thresholds.
inline const QString SinceCopper = QStringLiteral("Tirs depuis décuivrant");
inline const QString SinceCarbon = QStringLiteral("Tirs depuis décarbonant");
inline const QString SinceModerator = QStringLiteral("Tirs depuis nettoyage MDS");
inline const QString CopperThreshold = QStringLiteral("Seuil décuivrant");
inline const QString CarbonThreshold = QStringLiteral("Seuil décarbonant");
inline const QString ModeratorThreshold = QStringLiteral("Seuil nettoyage MDS");
// Two lines: %1 on the first, then %2 and a count of shots in %3; OneShotTip is its singular form
// for exactly one shot.
inline const QString ShotsTip = QStringLiteral("%1\n%2 : %3 tirs");
inline const QString OneShotTip = QStringLiteral("%1\n%2 : 1 tir");
// %1 is the month and %2 the count; OneSessionTip is the singular form.
inline const QString SessionsTip = QStringLiteral("%1 : %2 sessions");
inline const QString OneSessionTip = QStringLiteral("%1 : 1 session");
// %1 is the month, %2 the amount already formatted.
inline const QString CostTip = QStringLiteral("%1 : %2");
// Two lines: %1 on the first, then %2 and %3 around a colon.
inline const QString SinceTip = QStringLiteral("%1\n%2 : %3");
// %1 is the threshold's name, %2 its number of shots.
inline const QString ThresholdTip = QStringLiteral("%1 : %2 tirs");

// ---- Saving the picture ---------------------------------------------------------------------
inline const QString SaveTitle = QStringLiteral("Enregistrer l'image du graphique");
// Qt file-dialog filter syntax: two filters split by ";;", each with its pattern in parentheses.
inline const QString SaveFilter = QStringLiteral("Image PNG (*.png);;Document PDF (*.pdf)");
// Default suffix, without the dot.
inline const QString SaveSuffix = QStringLiteral("png");
// %1 is the file name.
inline const QString ReplaceFile = QStringLiteral("Le fichier %1 existe déjà. Voulez-vous le remplacer ?");
// %1 is the path, %2 the error text.
inline const QString SaveFailed =
    QStringLiteral("L'image n'a pas pu être enregistrée dans le fichier %1 : %2");

} // namespace ChartsText
