// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How tests reach the controls of a window: by the object name the documentation gives them.
// Controls are private to their windows; their object names are the public contract.

#include <QObject>
#include <QTest>

#include <cstdlib>

namespace Ui {

// The child of `parent` named `name`, of class T (or derived from it). A missing child stops the
// run with a message naming the test, the class and the name: a test that goes on without its
// control would only crash further down.
template <typename T> T* find(const QObject* parent, const char* name) {
    T* child = parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!child) {
        qFatal("%s: no %s named \"%s\" in %s \"%s\"", QTest::currentTestFunction(),
               T::staticMetaObject.className(), name, parent ? parent->metaObject()->className() : "(null)",
               parent ? qPrintable(parent->objectName()) : "");
    }
    return child;
}

template <typename T> T* find(const QObject& parent, const char* name) {
    return find<T>(&parent, name);
}

} // namespace Ui
