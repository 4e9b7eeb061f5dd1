#pragma once
// The development world as a child process on free ports for tests that play
// against it: started with --data DIR --http 0 --game 0 --step-clock (and what
// the test adds), its two ports read from what it prints, stopped when this ends.
// Header-only: JH_BINARY_DIR comes from the test binary that includes it.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <utility>

namespace jhtest {

class SandboxProcess {
public:
    explicit SandboxProcess(const QString& dataDir, const QStringList& extraArguments = {})
    {
        const QString exe = QStringLiteral(JH_BINARY_DIR "/sandbox/jianghu-sandbox");
        if (!QFile::exists(exe)) {
            mLog = exe + QStringLiteral(" is missing\n");
            return;
        }
        mProcess.setProcessChannelMode(QProcess::MergedChannels);
        mProcess.start(exe, QStringList{"--data", dataDir, "--http", "0", "--game", "0", "--step-clock"} + extraArguments);
        if (!mProcess.waitForStarted(5000)) {
            mLog = exe + QStringLiteral(" did not start: ") + mProcess.errorString() + QLatin1Char('\n');
            return;
        }
        ReadPorts();
    }

    ~SandboxProcess()
    {
        if (mProcess.state() == QProcess::NotRunning)
            return;
        mProcess.terminate();
        if (!mProcess.waitForFinished(5000))
            mProcess.kill();
        mProcess.waitForFinished(2000);
    }

    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    bool ok() const { return mHttpPort > 0 && mGamePort > 0; }
    int httpPort() const { return mHttpPort; }
    int gamePort() const { return mGamePort; }
    QString host() const { return QStringLiteral("http://127.0.0.1:%1").arg(mHttpPort); }
    // What it printed while starting (for a failure message).
    QString log() const { return mLog; }
    // Everything it printed so far: its log, with the phone codes it "sent".
    QString output()
    {
        mProcess.waitForReadyRead(100);
        mLog += QString::fromUtf8(mProcess.readAll());
        return mLog;
    }

    // A GET on its HTTP side, waited for (at most 5 s); the reply's JSON
    // object, empty when there is none.
    QJsonObject get(const QString& path, const QList<std::pair<QString, QString>>& query = {})
    {
        QUrl url(host() + path);
        QUrlQuery q;
        for (const auto& [k, v] : query)
            q.addQueryItem(k, v);
        url.setQuery(q);
        QNetworkReply* reply = mHttp.get(QNetworkRequest(url));
        QEventLoop wait;
        QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        QTimer::singleShot(5000, &wait, &QEventLoop::quit);
        wait.exec();
        const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return body;
    }

    // Moves the world's clock forward (codes age, pauses pass); true once it did.
    bool advanceClock(int seconds)
    {
        QUrl url(host() + QStringLiteral("/sandbox/clock"));
        url.setQuery(QStringLiteral("advance=%1").arg(seconds));
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain"));
        QNetworkReply* reply = mHttp.post(request, QByteArray());
        QEventLoop wait;
        QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        QTimer::singleShot(5000, &wait, &QEventLoop::quit);
        wait.exec();
        const bool done = reply->isFinished() && reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return done;
    }

    // A phone gets one code a minute: what a registration helper waits, on the
    // world's clock, so that the test may ask for the phone's next code at once.
    static constexpr int kCodePause = 60;

private:
    // "http 127.0.0.1:PORT" and "game 127.0.0.1:PORT", within 15 s.
    void ReadPorts()
    {
        const QRegularExpression port(QStringLiteral("^(http|game) 127\\.0\\.0\\.1:(\\d+)"));
        QElapsedTimer t;
        t.start();
        while (!ok() && t.elapsed() < 15000) {
            if (!mProcess.canReadLine() && !mProcess.waitForReadyRead(200)) {
                if (mProcess.state() != QProcess::Running)
                    break;
                continue;
            }
            while (mProcess.canReadLine()) {
                const QString line = QString::fromUtf8(mProcess.readLine()).trimmed();
                mLog += line + QLatin1Char('\n');
                if (const auto m = port.match(line); m.hasMatch())
                    (m.captured(1) == u"http" ? mHttpPort : mGamePort) = m.captured(2).toInt();
            }
        }
    }

    QProcess mProcess;
    QNetworkAccessManager mHttp;
    QString mLog;
    int mHttpPort = 0;
    int mGamePort = 0;
};

} // namespace jhtest
