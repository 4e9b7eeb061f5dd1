/*
 * Switches the platform plugin's accessibility bridge itself through Qt's private headers, on at
 * construction and off at destruction.
 */
#include "common/ReadersOn.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace jhtest {

namespace {

void setActive(bool on)
{
    // Without a QGuiApplication there is no integration, and the call does nothing.
    if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility* bridge = platform->accessibility())
            bridge->setActive(on);
}

} // namespace

ReadersOn::ReadersOn() { setActive(true); }
// The earlier state isn't restored: an inner scope's end switches an outer one off too.
ReadersOn::~ReadersOn() { setActive(false); }

} // namespace jhtest
