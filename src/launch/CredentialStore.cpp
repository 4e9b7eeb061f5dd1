/*
 * Runs keychain jobs against a timeout and reports both outcomes through one shared Pending. Read,
 * Write and Remove each prepare a job and hand it to Run, which connects the answer and the timer
 * to Finish; whichever comes first sets the result, and the other is ignored.
 */
#include "launch/CredentialStore.h"

#include "core/Settings.h"
#include "launch/Log.h"

#include <QCoreApplication>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace launch {

namespace {

// Read when a job starts, so a change does not affect jobs already running.
int gTimeoutMs = 8000;
int gStarted = 0;

void Finish(const CredentialStore::Job& job, CredentialStore::Result result)
{
    if (job->done)
        return; // the timeout won, or the job answered after it
    // Set before then is called, so a callback that looks at the job sees it done. A callback
    // assigned after this point is never run.
    job->done = true;
    job->result = std::move(result);
    if (job->result.status == CredentialStore::Status::Unavailable)
        qCWarning(lcLaunch) << "credential store unavailable:" << job->result.error;
    if (job->then)
        job->then(job->result);
}

CredentialStore::Result FromJob(QKeychain::Job* k, bool read)
{
    CredentialStore::Result r;
    switch (k->error()) {
    case QKeychain::NoError:
        r.status = CredentialStore::Status::Ok;
        // The cast holds only because read is true for ReadPasswordJob alone; a new caller of Run
        // must keep the two in step.
        if (read)
            r.secret = static_cast<QKeychain::ReadPasswordJob*>(k)->textData();
        break;
    case QKeychain::EntryNotFound:
        r.status = CredentialStore::Status::NotFound;
        break;
    default:
        r.status = CredentialStore::Status::Unavailable;
        r.error = k->errorString();
        break;
    }
    return r;
}

// Runs k with the timeout; the keychain job deletes itself when it ends.
CredentialStore::Job Run(QKeychain::Job* k, bool read)
{
    auto job = std::make_shared<CredentialStore::Pending>();
    k->setAutoDelete(true);
    k->setInsecureFallback(false);
    // Both lambdas hold the shared pointer, so the Pending survives even if the caller drops its
    // Job.
    QObject::connect(k, &QKeychain::Job::finished, qApp, [job, read](QKeychain::Job* done) {
        Finish(job, FromJob(done, read));
    });
    // Not cancelled when the keychain answers in time; it still fires, and Finish returns at once.
    QTimer::singleShot(gTimeoutMs, qApp, [job] {
        Finish(job, {CredentialStore::Status::Unavailable, {}, QStringLiteral("no answer in time")});
    });
    ++gStarted;
    k->start();
    return job;
}

} // namespace

QString CredentialStore::Service()
{
    // The data folder is part of the service name, so the same key in two folders names two
    // separate entries.
    return QStringLiteral("Jianghu (%1)").arg(Settings::DataDir());
}

CredentialStore::Job CredentialStore::Read(const QString& key)
{
    auto* k = new QKeychain::ReadPasswordJob(Service());
    k->setKey(key);
    return Run(k, true);
}

CredentialStore::Job CredentialStore::Write(const QString& key, const QString& secret)
{
    auto* k = new QKeychain::WritePasswordJob(Service());
    k->setKey(key);
    k->setTextData(secret);
    return Run(k, false);
}

CredentialStore::Job CredentialStore::Remove(const QString& key)
{
    auto* k = new QKeychain::DeletePasswordJob(Service());
    k->setKey(key);
    return Run(k, false);
}

void CredentialStore::SetTimeoutMs(int ms)
{
    gTimeoutMs = ms;
}

int CredentialStore::TimeoutMs()
{
    return gTimeoutMs;
}

int CredentialStore::JobsStarted()
{
    return gStarted;
}

} // namespace launch
