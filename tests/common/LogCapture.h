#pragma once
// The messages logged under one category prefix ("jianghu.protocol") while
// a LogCapture lives, from any thread; the previous message handler is back
// when it goes. One at a time.
#include <QString>
#include <QStringList>

namespace jhtest {

class LogCapture {
public:
    explicit LogCapture(QString categoryPrefix = QStringLiteral("jianghu"));
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // "category: text" for every message so far.
    QStringList Lines() const;
    // How many lines contain part.
    int Count(const QString& part) const;
};

} // namespace jhtest
