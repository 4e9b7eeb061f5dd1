#pragma once
// Keys go to a text field only while it is shown. Qt Quick leaves the
// keyboard focus on an item that is hidden (a closed popup's input keeps it
// and swallows the keys); the guard gives the focus back to the window's
// scene as soon as the item holding it is hidden, so keys reach the game
// screen again.
class QQuickWindow;

namespace ui {

// Once per window; later calls for the same window do nothing.
void guardFocus(QQuickWindow* window);

} // namespace ui
