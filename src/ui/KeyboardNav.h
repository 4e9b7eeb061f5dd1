#pragma once
// Playing from the keyboard. Tab and Shift+Tab move through the controls of
// the topmost panel in reading order (a panel with a backdrop hides what lies
// below it), Enter or Space presses the control that has the focus, and Esc
// presses the close button of the topmost panel when no one else took it. A
// frame follows the keyboard's focus; a press of the mouse or a touch hides it.
// Focus scrolls a view to bring its control in sight, so Tab reaches every
// row of a long list; in a grid the arrow keys go from cell to cell.
#include <QList>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace ui {

// Once per window; later calls for the same window do nothing.
void guideKeys(QQuickWindow* window);

// The controls Tab reaches in window, in order (tests read it).
QList<QQuickItem*> tabOrder(QQuickWindow* window);

// A control laid out in a grid (a Grid, Flow or JGrid): while it has the
// focus the arrow keys are the grid's, not the game's.
bool isGridCell(const QObject* focus);

} // namespace ui
