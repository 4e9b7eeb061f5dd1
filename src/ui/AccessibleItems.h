#pragma once
// What a screen reader hears beyond Qt Quick's own answers: a password field
// says it is one and never what was typed, and a hand-made control cloned
// from a template is a button named by the texts it shows when its
// declaration names it no better.
#include <QString>

class QQuickItem;

namespace ui {

class Node;

// Once per process (later calls do nothing); the QML plugin calls it.
// Installs the interfaces below and the text guard.
void installAccessibleItems();

// Qt Quick's text input tells the platform its real old and new text when
// the text is set (a remembered password filled in, a field cleared), a
// password field too: the guard, an accessibility update handler, gives a
// secret field's text events one '*' a character (nothing for no echo) and
// passes every event on to the handler it found in place, or the platform.
// Called again after another handler took its place, it goes on top of it.
void installTextGuard();

// Every hand-made control (an item with clicked()) under root, root too,
// becomes known to screen readers, as a button unless declared otherwise.
// Template clones pass through it.
void exposeControls(QQuickItem* root);

// The texts shown under item, markup removed, in tree order, joined with
// "，"; controls inside it speak for themselves and are left out, and so is
// what is marked Accessible.ignored (a decoration). A part that declares an
// Accessible.name (a badge, a one-character mark) is heard by that name.
QString spokenText(const QQuickItem* item);

// Remembers on a template's clone the child path of what the row is about.
void markRow(QQuickItem* row, const QString& subjectPath);
// The controls under holder take subject's words after their names, as a
// row's buttons do: for a bar of actions unfolded beside a row, not in it.
void speakAbout(const Node& holder, const Node& subject);
// The name of a control with the subject of its row after it ("踢出" in a
// member's row is "踢出张三"; a short caption of the subject, "姓名:", left
// out; after "，" when the name reads a value, "激发：太极拳，基本拳脚"), so a
// listener tells the rows' buttons apart.
// A control that declares accessibleName, the subject itself and a name
// that already says the subject are left as they are.
QString withRowSubject(const QQuickItem* control, const QString& name);

// A text field whose echo mode hides what is typed.
bool isSecretField(const QQuickItem* item);
// What a reader may hear of a secret field: one '*' per character, nothing
// when the field shows no echo.
QString maskedText(const QQuickItem* item);

} // namespace ui
