/*
 * Sends the launch scene's requests and turns each reply into a body or JSON value that callers
 * can use without further checks on the transport. Get and Post build on Request and Network, and
 * Bounded attaches the size and time bounds before the ServiceCall takes over the reply. Once it
 * has finished, Object and Array go through Parsed, which like Text goes through Body, so a
 * refused, failed or non-200 reply becomes nullopt in one place. Marks left on the reply as
 * dynamic properties tell the readers why it was aborted.
 */
#include "launch/AccountService.h"

#include "launch/Log.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QNetworkRequest>
#include <QTimer>

namespace launch {

namespace {

// A request that never completes would otherwise hold its task forever.
constexpr int kTransferTimeoutMs = 20000;

// Dynamic property names set on a reply. FileDownload writes and reads "jhEnded" as a literal, so
// the two spellings must stay equal.
constexpr const char* kTooLarge = "jhTooLarge";
constexpr const char* kEnded = "jhEnded";

// Refuses a reply announced or arriving larger than the bound, before it is held.
QNetworkReply* Bounded(QNetworkReply* reply)
{
    // Copied when the request starts, so a later change to CallLimits() does not move the bound of
    // a running reply.
    const qint64 max = CallLimits().maxReplyBytes;
    auto refuse = [reply, max](qint64 received, qint64 total) {
        // With the default bound 1048576 bytes pass and 1048577 are refused. An unknown total
        // arrives as -1 or 0 and never trips the check, so received alone decides then.
        if (received > max || total > max) {
            // Marked before the abort, because abort() emits finished at once and a handler
            // running there may already ask tooLarge().
            reply->setProperty(kTooLarge, true);
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuse] {
        refuse(0, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    // Catches a body sent without a Content-Length, which the header check above cannot judge.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, refuse);
    Deadline(reply, CallLimits().replyDeadlineMs, "the reply took too long");
    return reply;
}

} // namespace

// One shared, mutable set of limits: a change here affects the requests started afterwards.
Limits& CallLimits()
{
    static Limits limits;
    return limits;
}

QNetworkRequest Request(const QUrl& url)
{
    QNetworkRequest request(url);
    // This timeout restarts whenever bytes move, so a slowly dripping reply never reaches it;
    // Deadline bounds the total time instead.
    request.setTransferTimeout(kTransferTimeoutMs);
    // Never to another host or scheme: what is fetched is stored as ours.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

void Deadline(QNetworkReply* reply, int ms, const char* why)
{
    // A child of the reply, so the timer goes away with it and cannot fire on a deleted reply.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    // Only the pointer why is captured, so it must outlive the timer; the callers pass string
    // literals.
    QObject::connect(timer, &QTimer::timeout, reply, [reply, why] {
        if (reply->isRunning()) {
            reply->setProperty(kEnded, QString::fromLatin1(why));
            reply->abort();
        }
    });
    timer->start(ms);
}

QNetworkAccessManager& Network()
{
    // Created on first use and never deleted, so no static destructor runs on it after the
    // application object is gone.
    static QNetworkAccessManager* manager = new QNetworkAccessManager();
    return *manager;
}

QString Query(std::initializer_list<std::pair<const char*, QString>> items)
{
    QString query;
    for (const auto& [key, value] : items) {
        // The first pair gets "?", later ones "&": user "a&b" and pass "x" give
        // "?user=a%26b&pass=x". Keys are not encoded and must be plain parameter names; an empty
        // list gives an empty string.
        query += query.isEmpty() ? QLatin1Char('?') : QLatin1Char('&');
        query += QLatin1String(key) + QLatin1Char('=')
               + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    return query;
}

QUrl ServiceUrl(const QString& host, const QString& pathAndQuery)
{
    QString base = host;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // Strict mode yields an invalid QUrl for malformed input instead of silently correcting it.
    return QUrl(base + pathAndQuery, QUrl::StrictMode);
}

QByteArray StripBom(const QByteArray& bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF", 3);
    return bytes.startsWith(bom) ? bytes.mid(3) : bytes;
}

ServiceCall::ServiceCall(QNetworkReply* reply) : mReply(reply) {}

ServiceCall ServiceCall::Get(const QUrl& url)
{
    return ServiceCall(Bounded(Network().get(Request(url))));
}

ServiceCall ServiceCall::Post(const QUrl& url, const QByteArray& body, const QByteArray& contentType)
{
    QNetworkRequest request = Request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return ServiceCall(Bounded(Network().post(request, body)));
}

ServiceCall::ServiceCall(ServiceCall&& other) noexcept : mReply(other.mReply), mBody(std::move(other.mBody))
{
    // The moved-from call must let go, or its destructor would abort the request the new owner is
    // waiting on.
    other.mReply = nullptr;
}

ServiceCall::~ServiceCall()
{
    if (!mReply)
        return;
    // Nobody waits on it any more: a task being torn down must not be
    // resumed by the abort below.
    mReply->disconnect();
    if (mReply->isRunning())
        mReply->abort();
    // Deferred, since this destructor may run inside one of the reply's own signals.
    mReply->deleteLater();
}

bool ServiceCall::finished() const
{
    // A reply that is gone counts as finished, so nobody waits for it forever.
    return !mReply || mReply->isFinished();
}

bool ServiceCall::transportError() const
{
    if (!mReply)
        return true;
    // An HTTP status is a reply, not a transport failure.
    return mReply->error() != QNetworkReply::NoError && status() == 0;
}

bool ServiceCall::tooLarge() const
{
    return mReply && mReply->property(kTooLarge).toBool();
}

QString ServiceCall::errorText() const
{
    if (!mReply)
        return QStringLiteral("request released");
    // Qt's text may quote the whole address; its query holds password digests
    // and phone codes, which never go to the log.
    static const QRegularExpression query(QStringLiteral("\\?\\S*"));
    // A deadline's own reason wins over Qt's text, which would only say that the operation was
    // canceled.
    const QString ended = mReply->property(kEnded).toString();
    if (!ended.isEmpty())
        return ended;
    // The pattern runs to the next space: "/login?user=a&pass=b - failed" becomes "/login?… -
    // failed".
    return mReply->errorString().replace(query, QStringLiteral("?…"));
}

int ServiceCall::status() const
{
    return mReply ? mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

std::optional<QByteArray> ServiceCall::Body() const
{
    if (!mReply || !mReply->isFinished())
        return std::nullopt;
    // Tested first, because the abort behind a refusal also sets an error and would otherwise be
    // logged as a failed or cut-off reply.
    if (tooLarge()) {
        qCWarning(lcLaunch) << "reply of" << mReply->url().path() << "refused: larger than"
                            << CallLimits().maxReplyBytes << "bytes";
        return std::nullopt;
    }
    if (transportError()) {
        qCWarning(lcLaunch) << "request to" << mReply->url().path() << "failed:" << errorText();
        return std::nullopt;
    }
    // Must precede the error check below: Qt reports a 404 as an error too, and it would be logged
    // as cut off.
    if (status() != 200)
        return std::nullopt;
    if (mReply->error() != QNetworkReply::NoError) {
        // The status came, then the connection broke: a cut-off body is no reply.
        qCWarning(lcLaunch) << "reply of" << mReply->url().path() << "was cut off:" << errorText();
        return std::nullopt;
    }
    // readAll() empties the reply, so the first read is kept and later Text(), Object() or Array()
    // calls share it. An empty body is kept as well.
    if (!mBody)
        mBody = StripBom(mReply->readAll());
    return mBody;
}

std::optional<QString> ServiceCall::Text() const
{
    auto body = Body();
    if (!body)
        return std::nullopt;
    return QString::fromUtf8(*body);
}

std::optional<Json> ServiceCall::Parsed() const
{
    auto body = Body();
    if (!body)
        return std::nullopt;
    auto parsed = json::parse(body->toStdString());
    if (!parsed)
        qCInfo(lcLaunch) << "reply of" << mReply->url().path() << "is not JSON";
    return parsed;
}

std::optional<Json> ServiceCall::Object() const
{
    auto parsed = Parsed();
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return parsed;
}

std::optional<Json> ServiceCall::Array() const
{
    auto parsed = Parsed();
    if (!parsed || !parsed->is_array())
        return std::nullopt;
    return parsed;
}

std::optional<Json> Embedded(const Json& value)
{
    // Both "data": {"a":1} and "data": "{\"a\":1}" come out as the object {"a":1}.
    if (value.is_string())
        return json::parse(value.get<std::string>());
    if (value.is_null())
        return std::nullopt;
    return value;
}

std::optional<Json> EmbeddedData(const Json& reply)
{
    const Json* data = json::child(reply, "data");
    return data ? Embedded(*data) : std::nullopt;
}

std::optional<bool> Validation(const Json& reply)
{
    // Has three outcomes: the text "true" or the number 1 gives nullopt, not false, so Accepted
    // does not take it for a refusal.
    const Json* ok = json::child(reply, "validation");
    if (!ok || !ok->is_boolean())
        return std::nullopt;
    return ok->get<bool>();
}

std::optional<Json> Accepted(const ServiceCall& call, const Say& refused)
{
    std::optional<Json> reply = call.Object();
    const std::optional<bool> ok = reply ? Validation(*reply) : std::nullopt;
    if (!ok)
        return std::nullopt;
    if (!*ok) {
        // refused must hold a function, as calling an empty std::function throws.
        refused(json::qtext(*reply, "error"));
        return std::nullopt;
    }
    return reply;
}

} // namespace launch
