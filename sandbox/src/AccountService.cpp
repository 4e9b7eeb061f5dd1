/*
 * Serves the game client over HTTP, turning request parameters into calls on the Store and the
 * results into JSON. The constructor configures the server and registers the route groups; bind()
 * must come before run(), which blocks until stop(). Handlers run on pool threads at the same time
 * and share the store, the login guard and the code gate. A typical handler checks the server or
 * the format, proves the account by password or character key, checks a phone code where one is
 * needed, and only then writes. Such refusals go out as JSON with validation false and a text to
 * show.
 */
#include "AccountService.h"

#include "Console.h"
#include "Crypto.h"
#include "JsonRead.h"
#include "PayPage.h"
#include "Payments.h"

#include <httplib.h>

#include <sys/socket.h>

namespace sandbox {
namespace {

// Connections served at the same time; a further one waits in the pool's queue until a thread
// comes free.
constexpr std::size_t kHttpThreads = 64;

using Req = httplib::Request;
using Res = httplib::Response;

void sendJson(Res& res, const Json& body)
{
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json; charset=utf-8");
}

// A published file's bytes, or 404 when there is none by that name.
void sendFile(Res& res, const PublishedFile* f)
{
    if (!f) {
        res.status = 404;
        return;
    }
    res.set_content(f->bytes, "application/octet-stream");
}

// validation, not error, tells success: some successful replies carry a text in error too.
void ok(Res& res) { sendJson(res, Json{{"validation", true}, {"error", ""}}); }
void fail(Res& res, const std::string& error) { sendJson(res, Json{{"validation", false}, {"error", error}}); }

// A missing parameter comes back as an empty string, so handlers can't tell it from an empty one
// and rely on the later checks to refuse it.
std::string q(const Req& req, const char* key) { return req.get_param_value(key); }

// Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx. "江湖" is
// six bytes and counts as 2.
std::size_t characters(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// The length is in characters, so a Chinese name of four characters passes with its twelve bytes.
// Control bytes and '|' are refused. The loop needs unsigned char: where char is signed, the bytes
// of Chinese text would be negative and fail the test against 0x20.
bool validAccountName(const std::string& user)
{
    if (characters(user) < 4 || characters(user) > 32)
        return false;
    for (unsigned char c : user)
        if (c < 0x20 || c == 0x7f || c == '|')
            return false;
    return true;
}

// ASCII digits only: a leading '+', spaces or dashes are refused, and so is an empty value.
bool validPhone(const std::string& phone)
{
    return phone.size() >= 5 && phone.size() <= 20 && phone.find_first_not_of("0123456789") == std::string::npos;
}

// Tells whether a phone is bound, not whether it is well formed: an empty string or "0" means
// none.
bool hasPhone(const Account& a) { return a.phone.size() >= 4 && a.phone != "0"; }

bool isLoopback(const std::string& addr)
{
    return addr == "127.0.0.1" || addr == "::1" || addr.rfind("127.", 0) == 0 || addr.rfind("::ffff:127.", 0) == 0;
}

// The uid goes out as text, and parseUid reads that form back. A character without a name gets
// just the first three fields.
Json characterRecord(const Character& c, const std::string& key)
{
    Json record{{"name", c.name}, {"uid", std::to_string(c.uid)}, {"loginkey", key}};
    if (!c.name.empty()) // the portrait chosen with the name, for the character list
        record.update(Json{{"sex", c.gender}, {"head", c.head}});
    return record;
}

// At most 18 digits: the largest, 999999999999999999, fits into 64 bits, so stoll can't throw out
// of range. Signs and spaces are refused as well.
std::optional<std::int64_t> parseUid(const std::string& s)
{
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(s);
}

} // namespace

// Store, world and published files are kept by reference and must outlive the service.
AccountService::AccountService(Store& store, const World& world, const Published& published, ServiceConfig config)
    : mHttp(std::make_unique<httplib::Server>()), mStore(store), mWorld(world), mPublished(published),
      mConfig(std::move(config))
{
    // With this default in place the other methods call the clock without testing it; a caller may
    // pass its own to control time.
    if (!mConfig.clock)
        mConfig.clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    // Short keep-alive so that stop() does not wait long on idle clients. A
    // kept-alive connection holds its thread while it idles: enough threads
    // that a crowd logging in at once does not queue behind idle ones.
    mHttp->new_task_queue = [] { return new httplib::ThreadPool(kHttpThreads); };
    mHttp->set_keep_alive_timeout(1);
    // A client that goes silent in the middle of a request gives its thread back after five
    // seconds.
    mHttp->set_read_timeout(5);
    // Setting this callback replaces the library's own options, so the defaults are applied by
    // hand first. It runs while bind() creates the socket, which is how bind() gets hold of the
    // descriptor.
    mHttp->set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        mListenSocket = sock;
    });
    // The library refuses a body over 65536 bytes, so a handler doesn't get to parse it.
    mHttp->set_payload_max_length(64 * 1024);
    routes();
}

AccountService::~AccountService() { stop(); }

int AccountService::bind(const std::string& addr, int port)
{
    // Port 0 lets the system choose and gives the chosen port, or -1 on failure. A fixed port
    // yields only true or false, which is mapped to that port or -1.
    const int bound = port == 0 ? mHttp->bind_to_any_port(addr) : mHttp->bind_to_port(addr, port) ? port : -1;
    // The library listens with a backlog of 5: a crowd connecting at once
    // would overflow it and wait for the retries of its connections.
    if (bound > 0 && mListenSocket != INVALID_SOCKET)
        ::listen(mListenSocket, SOMAXCONN);
    return bound;
}

void AccountService::run() { mHttp->listen_after_bind(); }

// run() returns after this, once the requests in progress are done. Its thread uses this object
// until then, so join it before the service is destroyed.
void AccountService::stop() { mHttp->stop(); }

bool AccountService::running() const { return mHttp->is_running(); }

// The lock is tested first: while it holds, even the right password is refused, the store isn't
// asked and the attempt isn't counted as a new failure. Log-in, password change, character
// creation and transfer all come through here, so failures in one count for the others.
std::optional<Account> AccountService::checkPassword(const std::string& user, const std::string& digest,
                                                    const std::string& address, std::string& error)
{
    const std::int64_t now = mConfig.clock();
    if (mGuard.locked(user, address, now)) {
        error = "密码错误次数过多，请一分钟后再试！";
        return std::nullopt;
    }
    auto acc = mStore.checkPassword(user, digest);
    if (!acc) {
        mGuard.failed(user, address, now);
        // One text for both cases, so the reply doesn't tell whether the name or the password was
        // wrong.
        error = "账号或密码错误！";
        return std::nullopt;
    }
    mGuard.succeeded(user, address);
    return acc;
}

// Makes a pair: the key returns to the client in the reply, while the code goes out only by the
// console line. The client must later send both back, and the store checks them together with the
// phone.
std::optional<std::string> AccountService::issueCode(const std::string& phone, const std::string& address,
                                                     std::string& error)
{
    std::lock_guard lock(mCodeMutex);
    const std::int64_t now = mConfig.clock();
    if (!mCodeGate.open(address, now)) {
        error = "获取验证码过于频繁，请稍后再试！";
        return std::nullopt;
    }
    const std::string code = crypto::randomDigits(6);
    std::string key = crypto::randomHex(16);
    if (!mStore.addCode(key, phone, code, now)) {
        error = "验证码已发送，请一分钟后再试！";
        return std::nullopt;
    }
    // Counted only after the store took the code, so a request refused by the pause per phone
    // doesn't use up the address's allowance.
    mCodeGate.sent(address, now);
    console::line("sms " + phone + " code " + code);
    return key;
}

// Gives an empty string for an unknown address. The name is copied out because the list lives only
// as long as the loop.
std::string AccountService::serverOf(const std::string& ip) const
{
    for (const Json& s : serverList())
        if (s["ip"] == ip)
            return s["name"].get<std::string>();
    return {};
}

// With three entries in the states "0", "1", "1", the second gets the configured game address,
// while the first and third keep their own. All of them get the same game port. An entry without a
// state counts as open, and with no servers in the settings the list is empty.
Json AccountService::serverList() const
{
    Json list = Json::array();
    bool first = true;
    for (const Json& s : mWorld.settings().value("servers", Json::array())) {
        // The first open entry is this sandbox's game server; others are listed as they stand.
        const std::string state = s.value("state", "1");
        std::string ip = s.value("ip", "");
        if (first && state != "0")
            ip = mConfig.gameAddress;
        if (state != "0")
            first = false;
        list.push_back(Json{{"name", s.value("name", "")}, {"ip", ip}, {"port", mConfig.gamePort}, {"state", state}});
    }
    return list;
}

std::int64_t AccountService::now() const { return mConfig.clock(); }

// The first entry with the address decides, as in serverOf(), so both speak of the same server.
std::string AccountService::serverError(const std::string& ip) const
{
    for (const Json& s : serverList())
        if (s["ip"] == ip)
            return s["state"] == "0" ? "服务器暂时关闭，请等待开启!" : "";
    return "没有这个服务器！";
}

void AccountService::sendCode(const Req& req, Res& res, const std::string& phone)
{
    std::string error;
    auto key = issueCode(phone, req.remote_addr, error);
    if (!key)
        return fail(res, error);
    sendJson(res, Json{{"validation", true}, {"key", *key}, {"error", ""}});
}

// Accepts the key of any of the account's characters on the server named by ip; a key that belongs
// to a character on another server is not found.
std::optional<Account> AccountService::byKey(const Req& req)
{
    auto acc = mStore.account(q(req, "id"));
    if (!acc)
        return std::nullopt;
    const std::string key = q(req, "key");
    for (const Character& c : mStore.characters(acc->id, serverOf(q(req, "ip"))))
        if (mStore.checkKey(c.uid, key))
            return acc;
    return std::nullopt;
}

void AccountService::routes()
{
    httplib::Server& h = *mHttp;
    fileRoutes(h);
    accountRoutes(h);
    gameSceneRoutes(h);
    pageRoutes(h);
    sandboxRoutes(h);
    // Catches whatever a handler throws, such as a JSON type error from a wrong setting, and
    // answers in the same shape as fail(), so the client can still read the reply.
    h.set_exception_handler([](const Req&, Res& res, std::exception_ptr) {
        res.status = 500;
        sendJson(res, Json{{"validation", false}, {"error", "服务器内部错误！"}});
    });
}

// Version, downloads, the server list and the announcement.
void AccountService::fileRoutes(httplib::Server& h)
{
    h.Get("/vorn/vers.php", [this](const Req&, Res& res) {
        res.set_content(mWorld.settings().value("client_version", "0.1.0"), "text/plain; charset=utf-8");
    });
    h.Get("/vorn/ab.php", [this](const Req&, Res& res) {
        Json list = Json::object();
        for (const auto& [name, f] : mPublished.files())
            list[name] = f.version;
        sendJson(res, list);
    });
    // The pattern matches a single path segment, so a name with a slash doesn't reach the lookup.
    h.Get(R"(/vorn/ab/([^/]+))", [this](const Req& req, Res& res) { sendFile(res, mPublished.bundle(req.matches[1])); });
    h.Get(R"(/vorn/maps/([^/]+))", [this](const Req& req, Res& res) { sendFile(res, mPublished.map(req.matches[1])); });
    h.Get("/vorn/validation.php", [](const Req&, Res& res) { ok(res); });
    h.Get("/vorn/serverall.php", [this](const Req&, Res& res) { sendJson(res, serverList()); });
    h.Get("/vorn/notice.php", [this](const Req&, Res& res) {
        const Json n = mWorld.settings().value("notice", Json::object());
        sendJson(res, Json{{"vers", n.value("vers", 0)}, {"text", n.value("text", "")}});
    });
}

// The launch scene's account forms: log-in, registration, password change
// and reset, with their phone codes.
void AccountService::accountRoutes(httplib::Server& h)
{
    // The server is checked before the password, so a log-in to a closed server doesn't count as a
    // failed attempt.
    h.Get("/vorn/login.php", [this](const Req& req, Res& res) {
        if (auto e = serverError(q(req, "ip")); !e.empty())
            return fail(res, e);
        std::string error;
        auto acc = checkPassword(q(req, "user"), q(req, "pass"), req.remote_addr, error);
        if (!acc)
            return fail(res, error);
        // Only characters of the chosen server are listed, each with a key issued now. An account
        // without any still logs in, with an empty list.
        Json data = Json::array();
        for (const Character& c : mStore.characters(acc->id, serverOf(q(req, "ip"))))
            data.push_back(characterRecord(c, mStore.issueKey(c.uid)));
        sendJson(res, Json{{"validation", true}, {"data", data}, {"phone", acc->phone}, {"error", ""}});
    });
    h.Get("/vorn/registered.php", [this](const Req& req, Res& res) {
        const std::string user = q(req, "user"), pass = q(req, "pass"), phone = q(req, "phone");
        if (!validAccountName(user))
            return fail(res, "账号须为4到32个字符！");
        if (!crypto::isDigest(pass))
            return fail(res, "密码格式错误！");
        if (!validPhone(phone))
            return fail(res, "手机号码格式错误！");
        if (mStore.account(user))
            return fail(res, "账号已存在！");
        // Comes after the format and name checks, so a typing mistake is answered without touching
        // the code.
        if (!mStore.useCode(q(req, "key"), phone, q(req, "code"), now()))
            return fail(res, "验证码错误或已过期！");
        // Two requests for one name can both pass the earlier check; the result of the insert
        // decides which of them gets it.
        if (!mStore.createAccount(user, pass, phone))
            return fail(res, "账号已存在！");
        console::line("account registered: " + user);
        ok(res);
    });
    // The account name arrives as id here, not as user. The old password goes through the same
    // guard as a log-in.
    h.Get("/vorn/change.php", [this](const Req& req, Res& res) {
        std::string error;
        auto acc = checkPassword(q(req, "id"), q(req, "pass"), req.remote_addr, error);
        if (!acc)
            return fail(res, error);
        if (!crypto::isDigest(q(req, "newpwd")))
            return fail(res, "密码格式错误！");
        mStore.setPassword(acc->id, q(req, "newpwd"));
        ok(res);
    });
    h.Get("/vorn/sms/send.php", [this](const Req& req, Res& res) {
        const std::string phone = q(req, "phone");
        if (!validPhone(phone))
            return fail(res, "手机号码格式错误！");
        sendCode(req, res, phone);
    });
    // Takes an account name, not a number: the code goes to the phone stored with the account.
    h.Get("/vorn/sms/sendreset.php", [this](const Req& req, Res& res) {
        auto acc = mStore.account(q(req, "id"));
        if (!acc)
            return fail(res, "账号不存在！");
        if (!hasPhone(*acc))
            return fail(res, "该账号尚未绑定手机！");
        sendCode(req, res, acc->phone);
    });
    h.Get("/vorn/reset.php", [this](const Req& req, Res& res) {
        auto acc = mStore.account(q(req, "id"));
        if (!acc || !hasPhone(*acc))
            return fail(res, "账号不存在或未绑定手机！");
        if (!crypto::isDigest(q(req, "pass")))
            return fail(res, "密码格式错误！");
        // Checked against the stored phone, so a code requested for another number doesn't pass.
        if (!mStore.useCode(q(req, "key"), acc->phone, q(req, "code"), now()))
            return fail(res, "验证码错误或已过期！");
        mStore.setPassword(acc->id, q(req, "pass"));
        ok(res);
    });
}

// Calls from the game scene and the character list, proved by a character's
// key or the account's password: codes, binding, characters, transfer.
void AccountService::gameSceneRoutes(httplib::Server& h)
{
    h.Get("/vorn/sms/sendid.php", [this](const Req& req, Res& res) {
        auto acc = byKey(req);
        if (!acc)
            return fail(res, "登录信息已失效，请重新登录！");
        if (!hasPhone(*acc))
            return fail(res, "你目前尚未绑定手机");
        sendCode(req, res, acc->phone);
    });
    h.Get("/vorn/sms/thephone.php", [this](const Req& req, Res& res) {
        auto acc = byKey(req);
        if (!acc)
            return fail(res, "登录信息已失效，请重新登录！");
        const std::string phone = q(req, "phone");
        if (!validPhone(phone))
            return fail(res, "手机号码格式错误！");
        // A first binding needs one code, for the new phone. An account that already has a phone
        // needs two, the old phone's first. They go to the store in one call, and the phone
        // changes only when it accepts them.
        std::vector<Store::CodeCheck> codes{{q(req, "smsid2"), phone, q(req, "code2")}};
        if (hasPhone(*acc))
            codes.insert(codes.begin(), {q(req, "smsid1"), acc->phone, q(req, "code1")});
        if (!mStore.useCodes(codes, now()))
            return fail(res, "验证码错误或已过期！");
        mStore.setPhone(acc->id, phone);
        // The error field carries the new number here, although the call succeeded.
        sendJson(res, Json{{"validation", true}, {"error", phone}});
    });

    h.Get("/vorn/create_role.php", [this](const Req& req, Res& res) {
        const std::string ip = q(req, "ip");
        if (auto e = serverError(ip); !e.empty())
            return fail(res, e);
        std::string error;
        auto acc = checkPassword(q(req, "user"), q(req, "pass"), req.remote_addr, error);
        if (!acc)
            return fail(res, error);
        // The limit counts per server: with the default of 4, an account with three characters
        // there may create one more, and with four it is refused.
        const auto max = mWorld.settings().value("max_characters", 4);
        const std::string server = serverOf(ip);
        if (static_cast<int>(mStore.characters(acc->id, server).size()) >= max)
            return fail(res, "角色数量已达上限！");
        const Place start = mWorld.start();
        Character c = mStore.createCharacter(acc->id, server, start.area, start.x, start.y);
        // The account's phone goes with the new character, as with the login list.
        sendJson(res, Json{{"validation", true}, {"data", characterRecord(c, mStore.issueKey(c.uid))},
                           {"phone", acc->phone}, {"error", "角色创建成功！"}});
    });

    // Works in two steps told apart by type. "0" only returns both phones and changes nothing; "1"
    // needs a code from each of them and moves the character. The checks before the split apply to
    // both, so the first step already refuses a transfer the second would not allow.
    h.Post("/vorn/shift_role.php", [this](const Req& req, Res& res) {
        // With exceptions off, malformed text gives a discarded value, which the is_object() test
        // refuses.
        Json body = Json::parse(req.body, nullptr, false);
        auto field = [&](const char* key) { return jsonread::str(body, key); };
        const std::string type = field("type");
        if (!body.is_object() || (type != "0" && type != "1"))
            return fail(res, "请求格式错误！");
        std::string error;
        auto acc = checkPassword(field("user"), field("pass"), req.remote_addr, error);
        if (!acc)
            return fail(res, error);
        auto uid = parseUid(field("uid"));
        auto c = uid ? mStore.character(*uid) : std::nullopt;
        // A malformed uid, an unknown one, another account's character and one on another server
        // all get the same answer.
        if (!c || c->account != acc->id || c->server != serverOf(field("ip")))
            return fail(res, "没有这个角色！");
        if (c->name.empty())
            return fail(res, "无名角色不能转移！");
        auto target = mStore.account(field("id"));
        if (!target || target->id == acc->id)
            return fail(res, "目标账号不存在！");
        if (!hasPhone(*acc) || !hasPhone(*target))
            return fail(res, "双方账号都须绑定手机！");
        if (type == "0")
            return sendJson(res, Json{{"validation", true}, {"data", {{"phone1", acc->phone}, {"phone2", target->phone}}},
                                      {"error", ""}});
        // Both owners' codes are passed together, so the move happens only when the store accepts
        // the two.
        if (!mStore.useCodes({{field("sms_id1"), acc->phone, field("sms_code1")},
                              {field("sms_id2"), target->phone, field("sms_code2")}},
                             now()))
            return fail(res, "验证码错误或已过期！");
        mStore.moveCharacter(c->uid, target->id);
        console::line("character " + std::to_string(c->uid) + " moved to account " + target->user);
        sendJson(res, Json{{"validation", true}, {"data", std::to_string(c->uid)}, {"error", "角色转移成功！"}});
    });
}

// The payment and community pages.
void AccountService::pageRoutes(httplib::Server& h)
{
    payments::addPages(h, mStore, mConfig.paid);
    h.Get("/community", [](const Req&, Res& res) {
        res.set_content(simplePageHtml("江湖玩家群", "开发世界没有真正的玩家群；这是它的占位页面。"), "text/html; charset=utf-8");
    });
}

// Loopback-only help for tests and developers: the last code per phone, the
// steppable clock.
void AccountService::sandboxRoutes(httplib::Server& h)
{
    h.Get("/sandbox/codes", [this](const Req& req, Res& res) {
        if (!isLoopback(req.remote_addr)) {
            res.status = 403;
            return;
        }
        auto code = mStore.lastCode(q(req, "phone"));
        if (!code) {
            res.status = 404;
            return sendJson(res, Json{{"error", "no code for this phone"}});
        }
        sendJson(res, Json{{"code", *code}});
    });

    // Without a clock to move, the route isn't registered at all and the path gives 404.
    if (mConfig.advanceClock)
        h.Post("/sandbox/clock", [this](const Req& req, Res& res) {
            const std::string by = q(req, "advance");
            // Digits only, so time can't go back; nine of them allow at most 999999999 seconds,
            // about 31 years, per call.
            if (!isLoopback(req.remote_addr) || by.empty() || by.size() > 9
                || by.find_first_not_of("0123456789") != std::string::npos) {
                // Other hosts get 403 whatever they sent; 400 is for a bad amount from loopback.
                res.status = isLoopback(req.remote_addr) ? 400 : 403;
                return;
            }
            mConfig.advanceClock(std::stoll(by));
            sendJson(res, Json{{"now", mConfig.clock()}});
        });
}

} // namespace sandbox
