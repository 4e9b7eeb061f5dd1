/*
 * Records payments from web pages and credits them in the game, with the table pay_orders as the
 * hand-over between the two. A page handler checks the request, inserts a row with credited = 0
 * and calls the callback. The game side reads a character's open rows, marks each one and then
 * adds its amount to the score. A row left open is picked up when the character next arrives, so
 * the callback only makes the credit come sooner.
 */
#include "Payments.h"

#include "Console.h"
#include "Game.h"
#include "PayPage.h"
#include "Sql.h"

#include <httplib.h>

#include <vector>

namespace sandbox {
namespace {

// The order number alone is the key, so one number can be used once across both providers and all
// characters. The index serves the search for a character's open orders.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS pay_orders (
  no TEXT PRIMARY KEY,
  provider TEXT NOT NULL,
  uid INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  credited INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS pay_orders_open ON pay_orders(uid, credited);
)";

// Run by both addPages() and the Payments constructor, so either may come first; IF NOT EXISTS
// makes the second run harmless.
void schema(Store& store)
{
    std::string error;
    if (!store.run(kSchema, error))
        throw std::runtime_error("payment table: " + error);
}

// The number later goes into a log line and a game message as it stands, so blanks, line breaks
// and markup signs are kept out.
bool validOrderNumber(const std::string& no)
{
    return !no.empty() && no.size() <= 64
           && no.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_") == std::string::npos;
}

// The character the page names: its uid, of the account "id", on the server "area".
std::optional<Character> payer(Store& store, const httplib::Request& req)
{
    const std::string uid = req.get_param_value("uid");
    // Eighteen digits always fit into 64 bits, so stoll below can't throw.
    if (uid.empty() || uid.size() > 18 || uid.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    auto c = store.character(std::stoll(uid));
    auto acc = store.account(req.get_param_value("id"));
    // Account, character and server must all agree; an unknown account or character gives the same
    // answer as a mismatch.
    if (!c || !acc || c->account != acc->id || c->server != req.get_param_value("area"))
        return std::nullopt;
    return c;
}

void page(httplib::Response& res, int status, const std::string& title, const std::string& text)
{
    res.status = status;
    res.set_content(simplePageHtml(title, text), "text/html; charset=utf-8");
}

} // namespace

namespace payments {

std::optional<std::int64_t> amount(const std::string& text)
{
    // At most six digits keep stoll in range. "000100" gives 100, while "0" and "100001" pass here
    // and fail the range test below.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t n = std::stoll(text);
    if (n < 1 || n > kMaxAmount)
        return std::nullopt;
    return n;
}

// The handlers keep a reference to store, which must outlive the server, and their own copy of
// credited.
void addPages(httplib::Server& http, Store& store, std::function<void(std::int64_t uid)> credited)
{
    schema(store);
    // Makes one handler per provider. The bare pointer is kept, so provider must be a string
    // literal or live as long.
    auto pay = [&store, credited](const char* provider) {
        return [&store, credited, provider](const httplib::Request& req, httplib::Response& res) {
            const std::string no = req.get_param_value("no");
            const std::optional<std::int64_t> yuan = amount(req.get_param_value("WIDtotal_amount"));
            // All checks come before the insert, so a refused request leaves no row and its order
            // number can still be used.
            if (!yuan)
                return page(res, 400, "金额无效",
                            "充值金额须为 1 到 " + std::to_string(kMaxAmount) + " 的整数元，本次未扣款，也未增加元宝。");
            if (!validOrderNumber(no))
                return page(res, 400, "订单号无效", "订单号须为字母或数字，本次未扣款，也未增加元宝。");
            const std::optional<Character> c = payer(store, req);
            if (!c)
                return page(res, 404, "没有这个角色", "订单号 " + no + "：账号、服务器与角色不符，未增加元宝。");
            // A number already in the table changes nothing, whatever amount or character comes
            // with it this time. That makes reloading the page harmless.
            const bool fresh = store.withDb([&](sqlite3* db) {
                Stmt(db, "INSERT OR IGNORE INTO pay_orders(no, provider, uid, amount) VALUES (?, ?, ?, ?)")
                    .bind(no).bind(std::string(provider)).bind(c->uid).bind(*yuan).step();
                return sqlite3_changes(db) > 0;
            });
            if (!fresh)
                return page(res, 200, std::string(provider) + "：订单已处理",
                            "订单号 " + no + " 已经支付过，这次不再增加元宝。");
            console::line("pay " + std::string(provider) + " order " + no + ": " + std::to_string(*yuan)
                          + " ingots for character " + std::to_string(c->uid));
            // Called after withDb has returned, when the new row is there for credit() to find.
            if (credited)
                credited(c->uid);
            page(res, 200, std::string(provider) + "：支付成功",
                 "订单号 " + no + "，金额 " + std::to_string(*yuan) + " 元，获得 " + std::to_string(*yuan)
                     + " 元宝（开发世界，不收取任何费用）。");
        };
    };
    http.Get("/vorn/alipay/phone/wappay/pay.php", pay("支付宝"));
    http.Get("/vorn/wxpay/h5.php", pay("微信支付"));
}

} // namespace payments

Payments::Payments(Game& game, Store& store) : mGame(game), mStore(store) { schema(store); }

// Does nothing for a character who isn't playing; the order stays open.
void Payments::credit(std::int64_t uid)
{
    if (auto s = mGame.playing(uid))
        credit(s);
}

void Payments::credit(const std::shared_ptr<Session>& s)
{
    struct Order {
        std::string no;
        std::int64_t amount;
    };
    const std::int64_t uid = s->character.uid;
    // The orders are copied out first, so score changes and messages happen outside withDb. The
    // order of rowid credits them as they were recorded.
    const auto open = mStore.withDb([&](sqlite3* db) {
        Stmt q(db, "SELECT no, amount FROM pay_orders WHERE uid = ? AND credited = 0 ORDER BY rowid");
        q.bind(uid);
        std::vector<Order> out;
        while (q.step())
            out.push_back({q.text(0), q.integer(1)});
        return out;
    });
    for (const Order& o : open) {
        // Marked first: an order is never credited twice, whatever fails after.
        const bool mine = mStore.withDb([&](sqlite3* db) {
            // The condition credited = 0 makes this a claim: only the call that flips the flag
            // sees a changed row, and any other skips the order.
            Stmt(db, "UPDATE pay_orders SET credited = 1 WHERE no = ? AND credited = 0").bind(o.no).step();
            return sqlite3_changes(db) > 0;
        });
        if (!mine)
            continue;
        mGame.sheet().addScore(s, "yuanbao", o.amount);
        s->sendText("充值到账：订单号 " + o.no + "，获得 " + std::to_string(o.amount) + " 元宝。");
    }
}

} // namespace sandbox
