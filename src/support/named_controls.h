#pragma once
// Making a window's controls and menu entries under their names: tests and the windows' own
// lookups find a control by its object name. Part of the widget part of the support library.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>

namespace kv {

template <class T>
T* named(T* object, const QString& name) {
    object->setObjectName(name);
    return object;
}

// A menu entry with its caption and, when it has one, its shortcut.
inline QAction* Menu_Item(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {}) {
    QAction* action = named(menu->addAction(caption), name);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
}

}  // namespace kv
