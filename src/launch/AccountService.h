#pragma once
// The one way the launch scene talks to the account service: a GET or POST,
// then the reply read the same way every time (transport errors logged, only
// status 200 handled, a UTF-8 byte-order mark dropped, JSON parsed).
//
//   ServiceCall call = ServiceCall::Get(url);
//   co_await ui::Reply{call.reply()};
//   std::optional<Json> reply = call.Object();
//   if (!reply) co_return;
#include "core/Json.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

namespace launch {

// The network access of the launch scene (interface thread).
QNetworkAccessManager& Network();

// What one request of the launch scene may cost. A reply read into memory is
// refused beyond maxReplyBytes (the reply is then unreadable); every request
// ends at its total deadline however slowly its bytes drip; a download also
// fails below minDownloadRate (bytes per second over each rateWindowMs) and
// holds at most downloadBuffer bytes in memory. Redirects are followed only
// to the same scheme, host and port. Tests shrink them.
struct Limits {
    qint64 maxReplyBytes = 1 << 20;
    int replyDeadlineMs = 30000;
    int downloadDeadlineMs = 30 * 60 * 1000;
    qint64 minDownloadRate = 2048;
    int rateWindowMs = 15000;
    qint64 downloadBuffer = 256 << 10;
};
Limits& CallLimits();
// A request with the launch scene's timeouts and redirect rule.
QNetworkRequest Request(const QUrl& url);
// Ends reply (aborted, error text why) after ms unless it finished before.
void Deadline(QNetworkReply* reply, int ms, const char* why);

// "?user=a%2Bb&pass=..." with every value percent-encoded, so that typed text
// cannot add or change parameters ("+" stays a plus, "&" stays in the value).
QString Query(std::initializer_list<std::pair<const char*, QString>> items);

// host + path (+ query); host without a trailing slash, path starting with "/".
QUrl ServiceUrl(const QString& host, const QString& pathAndQuery);

// Bytes with a leading UTF-8 byte-order mark (EF BB BF) removed.
QByteArray StripBom(const QByteArray& bytes);

class ServiceCall {
public:
    static ServiceCall Get(const QUrl& url);
    static ServiceCall Post(const QUrl& url, const QByteArray& body,
                            const QByteArray& contentType = "application/json");

    ServiceCall(ServiceCall&& other) noexcept;
    ServiceCall& operator=(ServiceCall&&) = delete;
    ServiceCall(const ServiceCall&) = delete;
    ~ServiceCall(); // releases the request, also when the handler threw or the task was dropped

    QNetworkReply* reply() const { return mReply; }
    bool finished() const;

    // After the request finished:
    bool transportError() const; // a network failure (logged by Body())
    bool tooLarge() const;       // refused beyond Limits::maxReplyBytes
    QString errorText() const;
    int status() const;          // HTTP status, 0 when none

    // The body when the request succeeded with status 200, byte-order mark
    // dropped; nullopt otherwise (transport errors are logged, other statuses
    // end the call silently).
    std::optional<QByteArray> Body() const;
    std::optional<QString> Text() const;
    std::optional<Json> Parsed() const;   // any JSON value
    std::optional<Json> Object() const;   // a JSON object only
    std::optional<Json> Array() const;    // a JSON array only

private:
    explicit ServiceCall(QNetworkReply* reply);
    QPointer<QNetworkReply> mReply;
    mutable std::optional<QByteArray> mBody; // read once, the reply's buffer drains
};

// A JSON value that may come as the value itself or as a text holding it
// (the service sends "data" both ways).
std::optional<Json> Embedded(const Json& value);
// The reply's "data" read so; nullopt when it has none.
std::optional<Json> EmbeddedData(const Json& reply);

// The reply's "validation" when it is a boolean.
std::optional<bool> Validation(const Json& reply);

// Where a form shows a message to the player (its pop-up text).
using Say = std::function<void(const QString&)>;

// The JSON object of a finished call whose "validation" is true. A false one
// hands the service's "error" text to refused; a reply that is no object or
// has no boolean "validation" ends the call silently.
std::optional<Json> Accepted(const ServiceCall& call, const Say& refused);

} // namespace launch
