import QtQuick

// The tap of every control. It takes the press for itself, so a tap belongs
// to the topmost control under it and nothing below reacts too (a plain
// TapHandler only watches passively and lets the press through). Pointer still
// sees every press, for the hit tests and the tap-elsewhere rules.
TapHandler {
    gesturePolicy: TapHandler.ReleaseWithinBounds
}
