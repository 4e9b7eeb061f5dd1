#pragma once
// The client update check: the service's version text against the build's.
#include <QString>
#include <optional>

namespace launch {

enum class UpdateForm {
    None,        // up to date
    Recommended, // closable panel
    Required,    // the panel cannot be closed
};

// "major.minor.patch" texts. Either side without exactly three parts asks for
// the recommended update; a part that is not a whole number gives nullopt
// (the check ends without a message). A newer major is required; a newer
// minor or patch, each compared on its own, is recommended.
std::optional<UpdateForm> CompareVersion(const QString& local, const QString& remote);

// The build's own version.
QString AppVersion();

} // namespace launch
