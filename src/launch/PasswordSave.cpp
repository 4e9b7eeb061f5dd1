/*
 * Starts two credential writes of the same secret and joins their results in one shared counter,
 * so at most one failure message is queued, after the second write ends.
 */
#include "launch/PasswordSave.h"

#include "core/InIt.h"
#include "launch/CredentialStore.h"

#include <memory>

namespace launch {

const QString kPasswordNotSaved = QStringLiteral("无法使用系统密钥存储，密码未保存，下次请重新输入密码");

void SavePassword(const QString& account, const QString& secret)
{
    struct Outcome {
        int left = 2;
        bool failed = false;
    };
    // Shared ownership keeps the counter alive for callbacks that run after this function has
    // returned.
    auto outcome = std::make_shared<Outcome>();
    const auto done = [outcome](const CredentialStore::Result& r) {
        outcome->failed = outcome->failed || r.status != CredentialStore::Status::Ok;
        if (--outcome->left == 0 && outcome->failed)
            // The game screen's frame queue: it runs once that screen is up.
            InIt::actionlist.Add([] { InIt::Rice(kPasswordNotSaved); });
    };
    for (const QString& key : {account, QStringLiteral("pass")}) {
        // A job may have ended by the time Write returns; it is then counted directly.
        const CredentialStore::Job job = CredentialStore::Write(key, secret);
        if (job->done)
            done(job->result);
        else
            job->then = done;
    }
}

} // namespace launch
