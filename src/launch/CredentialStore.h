#pragma once
// Saved passwords live only in the platform's protected credential store
// (Secret Service, Keychain, Credential Manager through QtKeychain), never in
// a preference or a file, and never in QtKeychain's clear-text fallback.
// Every job is timed out: a locked keyring that opens a prompt nobody answers
// must not hold the client.
#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace launch {

class CredentialStore {
public:
    enum class Status {
        Ok,          // read: found; write/remove: done
        NotFound,    // read: the store answered, nothing saved under the key
        Unavailable, // no store, access refused, or no answer in time
    };
    struct Result {
        Status status = Status::Unavailable;
        QString secret; // read only
        QString error;  // why it is unavailable (never holds the secret)
    };

    // A job in flight; done flips once, on the interface thread. Frame tasks
    // poll it ("while (!job->done) co_await ui::NextFrame{};").
    struct Pending {
        bool done = false;
        Result result;
        std::function<void(const Result&)> then; // optional, runs when done
    };
    using Job = std::shared_ptr<Pending>;

    static Job Read(const QString& key);
    static Job Write(const QString& key, const QString& secret);
    static Job Remove(const QString& key);

    // One entry set per data folder, so that profiles (--data) stay apart.
    static QString Service();
    static void SetTimeoutMs(int ms);
    static int TimeoutMs();
    // Jobs started in this process (a test that takes the store away needs none before).
    static int JobsStarted();
};

} // namespace launch
