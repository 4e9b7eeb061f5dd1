#pragma once
// Points the data folder somewhere else for one scope and puts the previous
// one back at its end.
#include "common/TestSupport.h"
#include "core/Settings.h"

#include <QString>

namespace jhtest {

class DataDirScope {
public:
    explicit DataDirScope(const QString& dir = jhtest::tempDir())
        : mPrevious(Settings::DataDir())
    {
        Settings::SetDataDir(dir);
    }
    ~DataDirScope() { Settings::SetDataDir(mPrevious); }
    DataDirScope(const DataDirScope&) = delete;
    DataDirScope& operator=(const DataDirScope&) = delete;

private:
    QString mPrevious;
};

} // namespace jhtest
