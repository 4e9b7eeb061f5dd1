#pragma once
// What a screen reader hears beyond Qt Quick's own answers: a password field
// says it is one and never what was typed, and a hand-made control cloned
// from a template is a button named by the texts it shows when its
// declaration names it no better.
#include <QString>

class QQuickItem;

namespace ui {

// Once per process (later calls do nothing); the QML plugin calls it.
void installAccessibleItems();

// Every hand-made control (an item with clicked()) under root, root too,
// becomes known to screen readers, as a button unless declared otherwise.
// Template clones pass through it.
void exposeControls(QQuickItem* root);

// The texts shown under item, markup removed, in tree order, joined with
// "，"; controls inside it speak for themselves and are left out, and so is
// what is marked Accessible.ignored (a decoration).
QString spokenText(const QQuickItem* item);

// A text field whose echo mode hides what is typed.
bool isSecretField(const QQuickItem* item);
// What a reader may hear of a secret field: one '*' per character, nothing
// when the field shows no echo.
QString maskedText(const QQuickItem* item);

} // namespace ui
