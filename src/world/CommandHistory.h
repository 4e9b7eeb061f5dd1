#pragma once
// The command entry's memory of the last commands sent, walked with the up
// and down keys (the newest first), as in a terminal.
#include <QObject>
#include <QString>
#include <QStringList>

class CommandHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int kKept = 20;

    void Add(const QString& cmd);
    // Older / newer entry from the position reached; "" past the newest.
    QString Older();
    QString Newer();
    void Rewind() { mPos = int(mEntries.size()); }
    const QStringList& Entries() const { return mEntries; }

    // Up and down on an input item write the older / newer entry into it.
    void Watch(QObject* input);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList mEntries; // oldest first
    int mPos = 0;
};
