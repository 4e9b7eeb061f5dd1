/*
 * Streams one HTTP reply into a QSaveFile and commits it only after a complete 200 reply. The
 * constructor starts the request; onReadyRead moves arriving bytes to the file while a repeating
 * timer checks the rate, and onFinished decides between commit and fail. No signal announces the
 * end, so owners poll done() and then read succeeded() or error().
 */
#include "launch/FileDownload.h"

#include "launch/AccountService.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>

namespace launch {


FileDownload::FileDownload(const QUrl& url, const QString& target, QObject* parent)
    : QObject(parent), mFile(std::make_unique<QSaveFile>(target))
{
    // The temporary file is created in the target's folder, so that folder must exist before
    // open().
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!mFile->open(QIODevice::WriteOnly)) {
        // Fails before any request exists: done() is already true when the constructor returns,
        // and mReply stays null.
        fail(QStringLiteral("cannot write ") + target + QStringLiteral(": ") + mFile->errorString());
        return;
    }
    const Limits& limits = CallLimits();
    mReply = Network().get(Request(url));
    mReply->setReadBufferSize(limits.downloadBuffer); // the network waits while the file catches up
    Deadline(mReply, limits.downloadDeadlineMs, "the download took too long");
    auto* rate = new QTimer(this);
    connect(rate, &QTimer::timeout, this, &FileDownload::checkRate);
    rate->start(limits.rateWindowMs);
    connect(mReply, &QNetworkReply::readyRead, this, &FileDownload::onReadyRead);
    connect(mReply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        mReceived = received;
        mTotal = total;
    });
    connect(mReply, &QNetworkReply::finished, this, &FileDownload::onFinished);
}

FileDownload::~FileDownload()
{
    if (mReply) {
        // Must come before abort(), which emits finished at once and would run onFinished on an
        // object being destroyed.
        mReply->disconnect(this);
        if (mReply->isRunning())
            mReply->abort();
        mReply->deleteLater();
    }
    if (mFile && mFile->isOpen())
        mFile->cancelWriting(); // the target stays as it was
}

double FileDownload::progress() const
{
    if (mSucceeded)
        return 1.0;
    // The total is 0 before the first report and -1 when the server names no size.
    if (mTotal <= 0)
        return 0.0;
    return std::clamp(double(mReceived) / double(mTotal), 0.0, 1.0);
}

void FileDownload::checkRate()
{
    if (!mReply || mDone)
        return;
    const Limits& limits = CallLimits();
    // With the defaults 2048 * 15000 / 1000 = 30720 bytes must arrive in each window.
    const qint64 least = limits.minDownloadRate * limits.rateWindowMs / 1000;
    if (mReceived - mWindowStart < least) {
        // Set before the abort, because onFinished runs inside it and reads this reason; Deadline
        // leaves its text under the same name.
        mReply->setProperty("jhEnded", QStringLiteral("slower than %1 bytes per second").arg(limits.minDownloadRate));
        mReply->abort();
        return;
    }
    mWindowStart = mReceived;
}

void FileDownload::onReadyRead()
{
    const int status = mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200)
        return; // an error page is not the file; onFinished reports it
    const QByteArray chunk = mReply->readAll();
    if (mFile->write(chunk) != chunk.size())
        mReply->abort();
    mWritten += chunk.size();
}

void FileDownload::onFinished()
{
    const int status = mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (mReply->error() != QNetworkReply::NoError) {
        const QString ended = mReply->property("jhEnded").toString();
        fail(ended.isEmpty() ? mReply->errorString() : ended);
    } else if (status != 200) {
        fail(QStringLiteral("HTTP status %1").arg(status));
    } else {
        // Takes the bytes still buffered in the reply, so that the count below covers the whole
        // body.
        onReadyRead();
        // A missing length reads as 0 and skips the comparison; with 1000 announced and 990
        // written the download fails and the target stays unchanged.
        const qint64 expected = mReply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (expected > 0 && mWritten != expected)
            fail(QStringLiteral("incomplete body: %1 of %2 bytes").arg(mWritten).arg(expected));
        else if (!mFile->commit())
            fail(QStringLiteral("cannot store the file: ") + mFile->errorString());
        else
            mSucceeded = true;
    }
    mDone = true;
    mReply->deleteLater();
    // checkRate and the destructor take a null reply as nothing left to abort.
    mReply = nullptr;
}

void FileDownload::fail(const QString& why)
{
    mError = why;
    mDone = true;
    if (mFile && mFile->isOpen())
        mFile->cancelWriting();
    if (mFile && mFile->isOpen())
        mFile->commit(); // closes; after cancelWriting the target is left untouched
}

QString PercentText(double progress)
{
    return QString::number(progress * 100.0, 'f', 2) + QLatin1Char('%');
}

} // namespace launch
