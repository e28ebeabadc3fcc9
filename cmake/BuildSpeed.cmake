# SPDX-License-Identifier: GPL-3.0-or-later
# What keeps a build from scratch short on a small machine: gold in place of the default linker
# (about half its time on our sixty test programs), and precompiled headers: the Qt, SQLite and
# standard headers nearly every source includes, parsed once per library instead of once per
# file. A source still includes what it uses, so turning them off builds the same code.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=gold" CARNETIR_LINKER_GOLD)
if(CARNETIR_LINKER_GOLD)
    add_link_options(-fuse-ld=gold)
endif()

option(CARNETIR_PCH "Precompile the common Qt and standard headers" ON)

set(CARNETIR_PCH_CORE
    <algorithm> <functional> <memory> <optional> <vector>
    <QAbstractTableModel> <QByteArray> <QColor> <QDate> <QDir> <QFile> <QFileInfo> <QHash>
    <QLocale> <QObject> <QString> <QStringList> <QUrl> <QVariant>
    <sqlite3.h>)
set(CARNETIR_PCH_WIDGETS
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFormLayout> <QFrame>
    <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QMenu>
    <QPlainTextEdit> <QPushButton> <QTableView> <QToolButton> <QVBoxLayout> <QWidget>)

# carnetir_precompile(<target> CORE|WIDGETS [TEST]): the core list, with the widgets' for a
# target that may use them, and Qt Test's header for a test.
function(carnetir_precompile target kind)
    if(NOT CARNETIR_PCH)
        return()
    endif()
    set(headers ${CARNETIR_PCH_CORE})
    if(kind STREQUAL "WIDGETS")
        list(APPEND headers ${CARNETIR_PCH_WIDGETS})
    endif()
    if("TEST" IN_LIST ARGN)
        list(APPEND headers <QTest> <QTemporaryDir>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
