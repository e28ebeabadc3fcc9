// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes opened as a logbook, then the weapons list and each weapon's view loaded as the main
// window does: refused, shown, or a read error for the top-level handler; never a crash, and the
// file is never changed.
#include "FuzzSupport.h"

#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "data/Periods.h"

#include <QDate>
#include <QFileInfo>

namespace {

// Every cell as the views would draw it.
void drawAll(const QAbstractItemModel& model) {
    for (int r = 0; r < model.rowCount() && r < 200; ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            for (int role : {int(Qt::DisplayRole), int(Qt::BackgroundRole), int(Qt::ForegroundRole),
                             int(Qt::TextAlignmentRole), int(Qt::FontRole)})
                model.data(model.index(r, c), role);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzSupport::SilentPrompt prompt;
    static const QString path = FuzzSupport::scratchFile(QStringLiteral("carnet.db"));
    FuzzSupport::writeBytes(path, data, size);
    {
        Logbook dm;
        LogbookViews views(dm);
        if (dm.open(path)) {
            try {
                views.loadWeapons();
                drawAll(views.weapons());
                const std::vector<WeaponsModel::Row> weapons = views.weapons().rows();
                for (size_t i = 0; i < weapons.size() && i < 4; ++i) {
                    const WeaponRef& arm = weapons[i].carrier;
                    views.setWeaponTitle(weapons[i].name, arm.color);
                    views.loadSessions(arm.id, Periods::All, i % 2 == 0, QDate(2025, 5, 31));
                    views.loadWeaponStatistics(arm.id);
                    views.computeViewStatistics();
                    views.loadMaintenance(arm.id, arm.copperThreshold, arm.carbonThreshold,
                                          arm.moderatorThreshold);
                    drawAll(views.sessions());
                    drawAll(views.statistics());
                    drawAll(views.maintenance());
                    for (int r = 0; r < views.sessions().rowCount(); ++r) {
                        views.sessions().amount(r);
                        views.sessions().row(r)->carrier.weatherLine();
                    }
                    views.sessions().totalAmount();
                    views.sessions().findDate(QDate(2025, 5, 31));
                }
            } catch (const DbError&) {
                // A read error: shown by the top-level handler.
            }
        }
    }
    FUZZ_CHECK(prompt.shown == 0);
    // Opening and reading never writes.
    const QByteArray after = FuzzSupport::readBytes(path);
    FUZZ_CHECK(after.size() == qsizetype(size) &&
               (size == 0 || std::memcmp(after.constData(), data, size) == 0));
    FUZZ_CHECK(!QFileInfo::exists(path + QStringLiteral("-journal")));
    return 0;
}
