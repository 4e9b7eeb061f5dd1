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
