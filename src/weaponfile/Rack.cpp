// SPDX-License-Identifier: GPL-3.0-or-later
// The rack read from the logbook, and the limits per category from the configuration file.
#include "Rack.h"

#include "WeaponFileText.h"
#include "data/Formats.h"
#include "data/Tables.h"

#include "data/Database.h"
#include "data/ReadGuard.h"
#include "data/RowRead.h"
#include "data/Settings.h"
#include "documents/DocumentFiles.h"
#include "documents/Documents.h"
#include "register/Authorisation.h"

#include <algorithm>

namespace Text = WeaponFileText;

namespace {

// The order by make, model and then key is the order in which the weapons of each group are shown,
// since read() keeps it when it splits them up.
const QString kWeapons = QStringLiteral(R"sql(
SELECT F_idx, F_marque, F_modele, F_type, F_calibre, F_dateachat
  FROM T_ARMES
 ORDER BY F_marque, F_modele, F_idx
)sql");

// Indexed by group: 0 to 3 are A to D and the last entry is the Unknown group, so this array must
// keep Rack::GroupCount entries in that order.
const QString kCategories[] = {QStringLiteral("Catégorie A"), QStringLiteral("Catégorie B"),
                               QStringLiteral("Catégorie C"), QStringLiteral("Catégorie D"),
                               QStringLiteral("Catégorie inconnue")};

} // namespace

QString RackLine::name() const {
    return QString(marque + QLatin1Char(' ') + modele).trimmed();
}

QString RackLimits::key(int category) {
    // The category number is added to 'A', so 0 gives "LimiteA" and 2 gives "LimiteC".
    return QStringLiteral("Limite") + QChar(QLatin1Char('A').unicode() + category);
}

RackLimits RackLimits::read(const QString& configFile) {
    RackLimits limits;
    const QHash<QString, QString> values = Config::readSection(configFile, QString::fromLatin1(Section));
    for (int c = 0; c < 4; ++c) {
        bool ok = false;
        // The lower-case form of each key is looked up. A value that is missing, not a number or
        // below zero leaves that category with no limit.
        const int value = values.value(key(c).toLower()).trimmed().toInt(&ok);
        if (ok && value >= 0)
            limits.limits[size_t(c)] = value;
    }
    return limits;
}

bool RackLimits::write(const QString& configFile) const {
    QStringList lines;
    for (int c = 0; c < 4; ++c)
        lines << key(c) + QLatin1Char('=') +
                     (limits[size_t(c)] ? QString::number(*limits[size_t(c)]) : QString());
    return Config::writeSection(configFile, QString::fromLatin1(Section), lines);
}

QString Rack::groupTitle(int group) {
    return kCategories[group];
}

QString Rack::countText(int group, const RackLimits& limits) const {
    const int count = int(held[size_t(group)].lines.size());
    // The Unknown group, and any group without a limit, show the bare count. Otherwise, with a
    // count of 3 and a limit of 2, the "against limit" text gets 3 and 2, and the over-limit
    // warning is added because 3 is above 2.
    if (group == Unknown || !limits.limits[size_t(group)])
        return Formats::plural(count, Text::CountLine, Text::CountLines).arg(groupTitle(group)).arg(count);
    const int limit = *limits.limits[size_t(group)];
    return Formats::plural(count, Text::CountAgainstLimit, Text::CountsAgainstLimit)
               .arg(groupTitle(group))
               .arg(count)
               .arg(limit) +
           (count > limit ? Text::OverLimit : QString());
}

int Rack::heldCount() const {
    int count = 0;
    for (const Group& group : held)
        count += int(group.lines.size());
    return count;
}

Rack Rack::read(Query& query) {
    std::vector<RackLine> lines;
    {
        // The braces end the guard before the same query is used again for the files and the
        // authorisations.
        ReadGuard guard{query};
        query.setSql(kWeapons);
        for (query.open(); !query.eof(); query.next()) {
            RackLine line = RowRead::columns(query, &RackLine::weapon, &RackLine::marque, &RackLine::modele,
                                             &RackLine::type, &RackLine::calibre);
            // A purchase day of 0 is no day.
            if (!query.isNullAt(5) && query.doubleAt(5) != 0.0)
                line.dateachat = query.dateAt(5).date();
            lines.push_back(line);
        }
    }
    // Without the files table every line keeps a default file, and then goes to the group that
    // matches its empty category.
    if (Tables::exists(query, "T_FICHES"))
        for (RackLine& line : lines)
            if (std::optional<WeaponFile> file = WeaponFile::read(query, line.weapon))
                line.file = *file;
    // Latest end first: the first one met is the one shown.
    const std::vector<Authorisation> authorisations = Authorisation::readAll(query);
    for (RackLine& line : lines) {
        // Only the first authorisation found for a weapon is kept, so which one is shown depends
        // on the order readAll returns.
        const auto found = std::find_if(authorisations.begin(), authorisations.end(),
                                        [&line](const Authorisation& a) { return a.idarme == line.weapon; });
        if (found != authorisations.end()) {
            line.authorisation = found->libelle;
            line.authorisationEnd = found->datefin.date();
        }
    }

    Rack rack;
    // Only groups A to D get a letter; the Unknown group keeps an empty one.
    for (int g = 0; g < 4; ++g)
        rack.held[size_t(g)].letter = QString(QChar(QLatin1Char('A').unicode() + g));
    for (RackLine& line : lines) {
        // Weapons handed on leave the held groups whatever their category, so heldCount() does not
        // count them.
        if (line.file.handedOn()) {
            rack.handedOn.push_back(std::move(line));
            continue;
        }
        const QString letter = WeaponFile::categoryLetter(line.file.categorie);
        const int group = letter.isEmpty() ? Unknown : letter.at(0).unicode() - 'A';
        rack.held[size_t(group)].lines.push_back(std::move(line));
    }
    // Handed-on weapons are put in the order of their hand-over date, earliest first; the held
    // groups keep the order of the query.
    std::sort(rack.handedOn.begin(), rack.handedOn.end(),
              [](const RackLine& a, const RackLine& b) { return a.file.datecession < b.file.datecession; });
    return rack;
}

void Rack::readPhotos(Query& query, const QSize& box) {
    // Only held weapons get photos, so weapons handed on never have any. A document counts only if
    // it is of kind "photo" and its type is a picture.
    for (Group& group : held)
        for (RackLine& line : group.lines)
            for (const Document& document : Documents::forWeapon(query, line.weapon)) {
                if (document.kind != QLatin1String("photo") || !DocumentFiles::isPicture(document.mime))
                    continue;
                const QImage image = DocumentFiles::thumbnail(Documents::content(query, document.key), box);
                if (!image.isNull())
                    line.photos.push_back(image);
            }
}
