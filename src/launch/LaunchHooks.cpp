/*
 * Forwards a named call to the platform plug-in hook, returning false when none is installed.
 */
#include "launch/LaunchHooks.h"

#include "launch/Log.h"

namespace launch {

bool CallPlugin(const QString& method, const QStringList& args)
{
    if (!Hooks::Plugin) {
        qCInfo(lcLaunch) << "no platform plug-in for" << method;
        return false;
    }
    return Hooks::Plugin(method, args);
}

} // namespace launch
