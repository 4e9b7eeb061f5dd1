#pragma once
// What a screen reader says without the focus moving: new output lines,
// rising notices, chat on the channels shown. The window holds one
// notification object whose text is the latest announcement; the reader
// speaks it when it changes and goes on with what it was reading.
#include <QString>

class QQuickWindow;

namespace ui {

// The window that announces (the scene's window; set by the frame loop).
void announceIn(QQuickWindow* window);
// On by default; the player's setting turns it off.
void setAnnouncing(bool on);
bool announcing();
// Markup is dropped; an empty text says nothing.
void announce(const QString& text);
// The text of the latest announcement ("" when none was made).
QString lastAnnouncement();

} // namespace ui
