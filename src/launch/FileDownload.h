#pragma once
// One file fetched over HTTP and streamed into a temporary file beside its
// target as it arrives (at most Limits::downloadBuffer bytes held in memory);
// the target is replaced only when the whole body arrived with status 200, so
// an interrupted download never leaves a half file under the real name. A
// download fails at its total deadline, below the minimum rate, or on a
// redirect to another host or scheme (see Limits in AccountService.h).
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkReply;
class QSaveFile;

namespace launch {

class FileDownload : public QObject {
    Q_OBJECT
public:
    FileDownload(const QUrl& url, const QString& target, QObject* parent = nullptr);
    ~FileDownload() override; // an unfinished download is aborted and its temporary file removed

    bool done() const { return mDone; }
    bool succeeded() const { return mSucceeded; }
    QString error() const { return mError; }
    double progress() const; // 0 to 1; 0 while the size is unknown

private:
    void onReadyRead();
    void onFinished();
    void fail(const QString& why);
    void checkRate();

    QPointer<QNetworkReply> mReply;
    std::unique_ptr<QSaveFile> mFile;
    qint64 mWritten = 0;
    qint64 mReceived = 0;
    qint64 mTotal = 0;
    qint64 mWindowStart = 0; // mReceived when the current rate window began
    bool mDone = false;
    bool mSucceeded = false;
    QString mError;
};

// The progress label: "37.50%".
QString PercentText(double progress);

} // namespace launch
