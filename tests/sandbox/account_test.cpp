// The account service: every route answers the fields the client reads, on
// success and on failure.
#include "CodeGate.h"
#include "LoginGuard.h"
#include "Store.h"
#include "SandboxFixture.h"

#include <atomic>

namespace jhtest {
namespace {

// Leaves mClock empty, so these tests run on the system clock plus whatever they advance.
class AccountTest : public SandboxTest {};

// Checks that the fields are there, not what they hold: a null value counts as present. Anything
// that is not an object fails.
bool hasFields(const Json& j, std::initializer_list<const char*> keys)
{
    for (const char* k : keys)
        if (!j.is_object() || !j.contains(k))
            return false;
    return true;
}

TEST_F(AccountTest, VersionBundleListAndDownloads)
{
    auto v = get("/vorn/vers.php");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->status, 200);
    EXPECT_EQ(v->body, "0.1.0");

    Json ab = getJson("/vorn/ab.php");
    ASSERT_TRUE(ab.is_object());
    for (const char* name : {"main", "src", "sount", "yangzhou", "wudang"})
        EXPECT_TRUE(ab.contains(name) && ab[name].is_string()) << name;
    // The list is walked as the server gave it, so a map added later is checked too. The three
    // names are bundles and everything else is a map, which decides the path it must be served
    // under.
    for (const auto& [name, version] : ab.items()) {
        const bool bundle = name == "main" || name == "src" || name == "sount";
        auto r = get((bundle ? "/vorn/ab/" : "/vorn/maps/") + name);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200) << name;
        EXPECT_FALSE(r->body.empty());
        // A name is served only under its own path.
        auto wrong = get((bundle ? "/vorn/maps/" : "/vorn/ab/") + name);
        EXPECT_EQ(wrong->status, 404) << name;
    }
    // %2F decodes to a slash, so these names would lead out of the download folder if they were
    // joined to it as they are. They must answer like a name that does not exist.
    for (const char* hostile : {"/vorn/maps/..%2Fworld.sqlite", "/vorn/maps/nowhere", "/vorn/ab/..%2F..%2Fworld.sqlite"})
        EXPECT_EQ(get(hostile)->status, 404) << hostile;
}

TEST_F(AccountTest, ServiceCheckServersAndNotice)
{
    Json check = getJson("/vorn/validation.php");
    EXPECT_TRUE(hasFields(check, {"validation", "error"}));
    EXPECT_TRUE(check["validation"].get<bool>());

    Json servers = getJson("/vorn/serverall.php");
    ASSERT_TRUE(servers.is_array());
    ASSERT_GE(servers.size(), 2u);
    // Counts the servers marked closed. The state is the string "0" and not a number, and a true
    // comparison adds 1.
    int closed = 0;
    for (const Json& s : servers) {
        EXPECT_TRUE(hasFields(s, {"name", "ip", "port", "state"}));
        closed += s["state"] == "0";
    }
    EXPECT_GE(closed, 1);
    EXPECT_EQ(servers[0]["ip"], "127.0.0.1");
    // The world was started with port 0, so the list has to give the port that was really opened,
    // and as a number.
    EXPECT_EQ(servers[0]["port"], mSandbox->gamePort());

    Json notice = getJson("/vorn/notice.php");
    EXPECT_TRUE(notice["vers"].is_number_integer());
    EXPECT_TRUE(notice["text"].is_string());
}

TEST_F(AccountTest, RegistrationNeedsTheCodeSentToThePhone)
{
    Json sms = getJson("/vorn/sms/send.php?phone=13800000001");
    ASSERT_TRUE(hasFields(sms, {"validation", "key"}));
    // One key serves all the cases below, which lets them share a single sent code.
    const std::string key = sms["key"];
    const std::string good = code("13800000001");
    ASSERT_EQ(good.size(), 6u);
    // Derived from the right code so that it is wrong for certain: if the code happens to be
    // 000000, 111111 is used.
    const std::string wrong = good == "000000" ? "111111" : "000000";
    auto reg = [&](const std::string& user, const std::string& phone, const std::string& c, const std::string& p) {
        return getJson("/vorn/registered.php?user=" + user + "&pass=" + p + "&ip=127.0.0.1&phone=" + phone + "&key="
                       + key + "&code=" + c);
    };
    // The order matters. The refused cases come first with the same code, so the success after
    // them shows that a refusal does not use it up; the last case shows that a success does.
    struct Case {
        const char* what;
        std::string user, phone, code, pass;
        bool ok;
    } cases[] = {
        {"wrong code", "alice", "13800000001", wrong, pass("alice"), false},
        {"other phone", "alice", "13800000002", good, pass("alice"), false},
        {"short account", "abc", "13800000001", good, pass("abc"), false},
        {"password not a digest", "alice", "13800000001", good, "secret", false},
        {"good", "alice", "13800000001", good, pass("alice"), true},
        {"code used up", "bobby", "13800000001", good, pass("bobby"), false},
    };
    for (const Case& c : cases) {
        Json r = reg(c.user, c.phone, c.code, c.pass);
        EXPECT_TRUE(hasFields(r, {"validation", "error"})) << c.what;
        // The default is the opposite of what is expected, so an answer without the field fails in
        // both directions.
        EXPECT_EQ(r.value("validation", !c.ok), c.ok) << c.what << ": " << r.dump();
    }
    advanceClock(sandbox::Store::kCodePause); // the phone's next code
    Json again = getJson("/vorn/sms/send.php?phone=13800000001");
    // The code is new and right here, so the refusal can come from the account name alone.
    Json taken = getJson("/vorn/registered.php?user=alice&pass=" + pass("alice") + "&ip=127.0.0.1&phone=13800000001&key="
                         + again.value("key", "") + "&code=" + code("13800000001"));
    EXPECT_FALSE(taken.value("validation", true));
    EXPECT_FALSE(getJson("/vorn/sms/send.php?phone=abc").value("validation", true));
    // No code was ever sent to this phone, so there is nothing to show.
    EXPECT_EQ(get("/sandbox/codes?phone=19900000000")->status, 404);
}

TEST_F(AccountTest, LoginPasswordChangeAndReset)
{
    registerAccount("carol", "13800000003");
    // The ip field is a parameter of its own so that it can differ from the address the request
    // really comes from.
    auto login = [&](const std::string& digest, const std::string& ip = "127.0.0.1") {
        return getJson("/vorn/login.php?user=carol&pass=" + digest + "&ip=" + ip);
    };
    Json ok = login(pass("carol"));
    ASSERT_TRUE(hasFields(ok, {"validation", "data", "phone"}));
    EXPECT_TRUE(ok["validation"].get<bool>());
    EXPECT_TRUE(ok["data"].is_array());
    EXPECT_EQ(ok["phone"], "13800000003");
    // Four refusals: a wrong password, two log-ins that name an address other than the client's
    // own with the right password, and an unknown account.
    for (Json bad : {login(md5("nope")), login(pass("carol"), "127.0.0.2"), login(pass("carol"), "10.9.9.9"),
                     getJson("/vorn/login.php?user=nobody&pass=" + pass("carol") + "&ip=127.0.0.1")}) {
        EXPECT_FALSE(bad.value("validation", true)) << bad.dump();
        EXPECT_TRUE(bad["error"].is_string());
    }

    const std::string newer = md5("newer-secret");
    // A failed change must leave the old password working, which the next call relies on by giving
    // it again.
    Json wrongOld = getJson("/vorn/change.php?id=carol&pass=" + md5("nope") + "&newpwd=" + newer + "&ip=127.0.0.1");
    EXPECT_FALSE(wrongOld.value("validation", true));
    Json changed = getJson("/vorn/change.php?id=carol&pass=" + pass("carol") + "&newpwd=" + newer + "&ip=127.0.0.1");
    EXPECT_TRUE(changed.value("validation", false)) << changed.dump();
    // Both sides are checked: the old password has stopped working and the new one has started.
    EXPECT_FALSE(login(pass("carol")).value("validation", true));
    EXPECT_TRUE(login(newer).value("validation", false));

    EXPECT_FALSE(getJson("/vorn/sms/sendreset.php?id=nobody&ip=127.0.0.1").value("validation", true));
    // registerAccount() has already moved the clock past the pause, so the phone may get this
    // second code at once.
    Json rc = getJson("/vorn/sms/sendreset.php?id=carol&ip=127.0.0.1");
    ASSERT_TRUE(hasFields(rc, {"validation", "key"}));
    const std::string reset = md5("reset-secret");
    const std::string good = code("13800000003");
    // The wrong code goes first, and the same key and code then succeed below, so one miss does
    // not void a reset.
    Json badCode = getJson("/vorn/reset.php?id=carol&pass=" + reset + "&code=" + (good == "000000" ? "111111" : "000000")
                           + "&ip=127.0.0.1&key=" + rc.value("key", ""));
    EXPECT_FALSE(badCode.value("validation", true));
    Json done = getJson("/vorn/reset.php?id=carol&pass=" + reset + "&code=" + good + "&ip=127.0.0.1&key=" + rc.value("key", ""));
    EXPECT_TRUE(done.value("validation", false)) << done.dump();
    // The reset needed no password, just the code, and the new digest now opens the account.
    EXPECT_TRUE(login(reset).value("validation", false));
}

TEST_F(AccountTest, CharactersAreCreatedListedAndGetFreshKeys)
{
    registerAccount("dave", "13800000004");
    Json created = getJson("/vorn/create_role.php?user=dave&pass=" + pass("dave") + "&ip=127.0.0.1");
    ASSERT_TRUE(hasFields(created, {"validation", "data", "error"}));
    ASSERT_TRUE(hasFields(created["data"], {"name", "uid", "loginkey"}));
    // The name stays empty until the character is named inside the game.
    EXPECT_EQ(created["data"]["name"], "");
    EXPECT_EQ(created.value("phone", ""), "13800000004") << "the account's phone comes with the character";
    // The first request has a wrong password and the second a foreign address; the count of 1
    // below shows that neither made a character.
    EXPECT_FALSE(getJson("/vorn/create_role.php?user=dave&pass=" + md5("x") + "&ip=127.0.0.1").value("validation", true));
    EXPECT_FALSE(getJson("/vorn/create_role.php?user=dave&pass=" + pass("dave") + "&ip=127.0.0.2").value("validation", true));

    // Two log-ins in a row, to compare their keys.
    Json first = logins("dave");
    Json second = logins("dave");
    ASSERT_EQ(first["data"].size(), 1u);
    EXPECT_EQ(first["data"][0]["uid"], created["data"]["uid"]);
    EXPECT_EQ(first["data"][0]["loginkey"].get<std::string>().size(), 32u);
    // The uid stays the same while the key changes, so a client has to use the key from its latest
    // log-in.
    EXPECT_NE(first["data"][0]["loginkey"], second["data"][0]["loginkey"]);
}

TEST_F(AccountTest, PhoneBindingWithTheCharactersKey)
{
    registerAccount("erin", "13800000005");
    // The character's key stands in for the password in the requests below.
    Login l = newCharacter("erin");
    const std::string auth = "id=erin&key=" + l.key + "&ip=127.0.0.1";
    // The refusal must come before a code is made. Otherwise the request on the next line would
    // fall into the phone's pause and fail.
    EXPECT_FALSE(getJson("/vorn/sms/sendid.php?id=erin&key=" + md5("forged") + "&ip=127.0.0.1").value("validation", true));
    Json old = getJson("/vorn/sms/sendid.php?" + auth);
    ASSERT_TRUE(hasFields(old, {"validation", "key"}));
    const std::string oldCode = code("13800000005");
    // Moving to another phone takes two codes, one sent to the old phone and one to the new. Each
    // phone has its own pause, so they can be asked for back to back.
    Json fresh = getJson("/vorn/sms/send.php?phone=13900000005");
    const std::string newCode = code("13900000005");
    // Just the old phone's code varies; the new phone's code is right in both calls.
    auto bind = [&](const std::string& c1) {
        return getJson("/vorn/sms/thephone.php?" + auth + "&phone=13900000005&code1=" + c1 + "&code2=" + newCode
                       + "&smsid1=" + old.value("key", "") + "&smsid2=" + fresh.value("key", ""));
    };
    Json refused = bind(oldCode == "000000" ? "111111" : "000000");
    EXPECT_FALSE(refused.value("validation", true));
    Json bound = bind(oldCode); // the refusal used up neither code
    EXPECT_TRUE(bound.value("validation", false)) << bound.dump();
    // On success the error field carries the newly bound phone, not an error text.
    EXPECT_EQ(bound["error"], "13900000005");
    EXPECT_EQ(logins("erin")["phone"], "13900000005");
}

TEST_F(AccountTest, CharacterTransferInTwoSteps)
{
    registerAccount("frank", "13800000006");
    registerAccount("grace", "13800000007");
    Login l = newCharacter("frank");
    // The returned client is not kept, so its connection ends with this statement.
    enter(l, "转移者"); // a character is named in the game before it can move
    // Gives a null value for a missing answer or a status other than 200, so a failed request also
    // fails the checks that follow.
    auto post = [&](Json body) {
        auto r = mHttp->Post("/vorn/shift_role.php", body.dump(), "application/json");
        return r && r->status == 200 ? Json::parse(r->body, nullptr, false) : Json();
    };
    // Type 0 asks which phones are involved and moves nothing; type 1 repeats the fields and adds
    // the codes of both phones.
    Json base{{"type", "0"}, {"user", "frank"}, {"pass", pass("frank")}, {"uid", l.uid}, {"ip", "127.0.0.1"}, {"id", "grace"}};
    Json ask = post(base);
    ASSERT_TRUE(ask.value("validation", false)) << ask.dump();
    EXPECT_EQ(ask["data"]["phone1"], "13800000006");
    EXPECT_EQ(ask["data"]["phone2"], "13800000007");

    // These codes come from the general route, one for the giver's phone and one for the
    // receiver's.
    Json k1 = getJson("/vorn/sms/send.php?phone=13800000006");
    Json k2 = getJson("/vorn/sms/send.php?phone=13800000007");
    Json confirm = base;
    // The first code is right and the second wrong, to show that one owner's consent is not
    // enough.
    confirm.update(Json{{"type", "1"}, {"sms_id1", k1["key"]}, {"sms_id2", k2["key"]},
                        {"sms_code1", code("13800000006")}, {"sms_code2", "000000"}});
    if (code("13800000007") == "000000")
        confirm["sms_code2"] = "111111";
    // The codes are used again right after this refusal, so it must not use up the first one.
    EXPECT_FALSE(post(confirm).value("validation", true));
    confirm["sms_code2"] = code("13800000007");
    Json moved = post(confirm);
    ASSERT_TRUE(moved.value("validation", false)) << moved.dump();
    EXPECT_EQ(moved["data"], l.uid);
    EXPECT_TRUE(moved["error"].is_string());

    // The character has changed hands and was not copied: gone from one account, present once in
    // the other.
    EXPECT_TRUE(logins("frank")["data"].empty());
    EXPECT_EQ(logins("grace")["data"].size(), 1u);

    // Bodies that lack fields, an array where an object is expected, and a wrong password must
    // each get a regular JSON answer with an error text.
    for (Json bad : {Json{{"type", "0"}}, Json::array(), Json{{"type", "0"}, {"user", "frank"}, {"pass", md5("x")}}}) {
        Json r = post(bad);
        EXPECT_FALSE(r.value("validation", true)) << bad.dump();
        EXPECT_TRUE(r["error"].is_string());
    }
    // Text that is not JSON must also be answered with a JSON object; value() below would throw on
    // anything else.
    auto garbage = mHttp->Post("/vorn/shift_role.php", "{not json", "application/json");
    ASSERT_TRUE(garbage);
    EXPECT_FALSE(Json::parse(garbage->body, nullptr, false).value("validation", true));
}

TEST_F(AccountTest, PaymentPagesNeverEchoMarkup)
{
    for (const char* path : {"/vorn/alipay/phone/wappay/pay.php", "/vorn/wxpay/h5.php"}) {
        // %3Cscript%3E reaches the page decoded as <script>. The order number in the same request
        // is harmless text that the page does repeat.
        auto r = get(std::string(path) + "?WIDtotal_amount=6&uid=10001&id=%3Cscript%3E&area=one&no=202601011200000001234");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404) << "no such character";
        EXPECT_NE(r->get_header_value("Content-Type").find("text/html"), std::string::npos);
        // Finding the order number proves that the page shows request values, which gives the
        // check for raw markup below its meaning.
        EXPECT_NE(r->body.find("202601011200000001234"), std::string::npos);
        EXPECT_EQ(r->body.find("<script>"), std::string::npos);
    }
}

TEST_F(AccountTest, FiveWrongCodesVoidTheCode)
{
    Json sms = getJson("/vorn/sms/send.php?phone=13800000060");
    const std::string good = code("13800000060");
    const std::string wrong = good == "000000" ? "111111" : "000000";
    auto reg = [&](const std::string& c) {
        return getJson("/vorn/registered.php?user=guesser&pass=" + pass("guesser") + "&ip=127.0.0.1&phone=13800000060&key="
                       + sms.value("key", "") + "&code=" + c);
    };
    // Five misses in a row with the same key. After them the code counts as gone even though its
    // time has not run out.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(reg(wrong).value("validation", true));
    EXPECT_FALSE(reg(good).value("validation", true)) << "after five wrong codes the right one is void";
}

TEST_F(AccountTest, UnknownAndExistingAccountsAnswerAlike)
{
    registerAccount("known", "13800000061");
    // Runs one attempt past the limit, so the answers given once the log-in is locked are compared
    // too.
    for (int i = 0; i <= sandbox::LoginGuard::kMaxFailures; ++i) {
        Json known = getJson("/vorn/login.php?user=known&pass=" + md5("x" + std::to_string(i)) + "&ip=127.0.0.1");
        Json unknown = getJson("/vorn/login.php?user=unknown&pass=" + md5("x" + std::to_string(i)) + "&ip=127.0.0.1");
        // Compares the complete answers: any difference in a field or in the text would tell which
        // account names exist.
        EXPECT_EQ(known, unknown) << "attempt " << i;
    }
}

// The account service on a clock that stands still unless the test moves it.
class CodeClockTest : public SandboxTest {
protected:
    // Set in the constructor because SetUp() starts the world. The clock reads mNow at each call,
    // so a test can move the running world by changing it.
    CodeClockTest() { mClock = [this] { return mNow.load(); }; }
    // A fixed start makes the ages in these tests exact to the second.
    std::atomic<std::int64_t> mNow{1'700'000'000};
};

TEST_F(CodeClockTest, PhoneAndResetCodesLastTenMinutes)
{
    // age is the number of seconds between sending the code and using it: 600 is still good, 601
    // is too late.
    struct Case {
        const char* user;
        const char* phone;
        std::int64_t age;
        bool ok;
    } cases[] = {{"early", "13800000071", 0, true}, {"edge", "13800000072", 600, true}, {"late", "13800000073", 601, false}};
    for (const Case& c : cases) {
        Json sms = getJson(std::string("/vorn/sms/send.php?phone=") + c.phone);
        // Read before the clock moves, while the code is certain to be valid.
        const std::string good = code(c.phone);
        // The steps add up from case to case. Each case has a phone of its own, so earlier codes
        // do not get in the way.
        mNow += c.age;
        Json r = getJson(std::string("/vorn/registered.php?user=") + c.user + "&pass=" + pass(c.user)
                         + "&ip=127.0.0.1&phone=" + c.phone + "&key=" + sms.value("key", "") + "&code=" + good);
        EXPECT_EQ(r.value("validation", !c.ok), c.ok) << "registration code " << c.age << " s old: " << r.dump();
    }

    // Reuses the two limits for resets of the account early, which exists because its case above
    // succeeded. The clock has moved by at least 600 s before each of these requests, so the
    // phone's pause is over.
    for (const Case& c : {cases[1], cases[2]}) {
        Json rc = getJson("/vorn/sms/sendreset.php?id=early&ip=127.0.0.1");
        const std::string good = code("13800000071");
        mNow += c.age;
        Json r = getJson("/vorn/reset.php?id=early&pass=" + md5("reset") + "&code=" + good + "&ip=127.0.0.1&key="
                         + rc.value("key", ""));
        EXPECT_EQ(r.value("validation", !c.ok), c.ok) << "reset code " << c.age << " s old: " << r.dump();
    }
}

TEST_F(CodeClockTest, OneCodeAMinutePerPhoneWhateverAsksForIt)
{
    // This ends with the clock one pause further on, so the first request below is free to
    // succeed.
    registerAccount("hana", "13800000080");
    const Login l = newCharacter("hana");
    // Three routes that send a code to the same phone: by number, by account for a reset, and by
    // character key for a new binding.
    const std::string asks[] = {
        "/vorn/sms/send.php?phone=13800000080",
        "/vorn/sms/sendreset.php?id=hana&ip=127.0.0.1",
        "/vorn/sms/sendid.php?id=hana&key=" + l.key + "&ip=127.0.0.1",
    };
    // Every route takes a turn at going first and then blocks all three, itself included. With two
    // waiting times that makes 6 refusals a turn and 18 in all.
    for (const std::string& first : asks) {
        Json sent = getJson(first);
        ASSERT_TRUE(sent.value("validation", false)) << first << ": " << sent.dump();
        // The local variable hides the helper of the same name, hence the this-> in both calls.
        const std::string code = this->code("13800000080");
        // The waits add up to one second short of the pause, so the second round tests the last
        // second in which a request is refused.
        for (std::int64_t wait : {std::int64_t{0}, sandbox::Store::kCodePause - 1}) {
            advanceClock(wait);
            for (const std::string& next : asks) {
                Json refused = getJson(next);
                EXPECT_FALSE(refused.value("validation", true)) << first << " then " << next << " after " << wait << " s";
                EXPECT_EQ(refused.value("error", ""), "验证码已发送，请一分钟后再试！");
                EXPECT_FALSE(refused.contains("key"));
            }
        }
        // The first code must still be the current one after six refusals, or a user could not use
        // the message already received.
        EXPECT_EQ(this->code("13800000080"), code) << "a refused request makes no code";
        // This last second completes the pause exactly, and the next turn's first request must
        // then succeed.
        advanceClock(1);
    }
    EXPECT_TRUE(getJson(asks[0]).value("validation", false)) << "a minute after the last code";
    // Another phone is not held up by this one.
    EXPECT_TRUE(getJson("/vorn/sms/send.php?phone=13800000081").value("validation", false));
}

TEST_F(CodeClockTest, CodesSentForOneClientAddressAreBounded)
{
    // Every call asks for a different phone, so the pause of a single phone cannot be what refuses
    // it: 0 gives 13900000110 and 50 gives 13900000160.
    auto ask = [&](httplib::Client& from, int phone) {
        auto r = from.Get(("/vorn/sms/send.php?phone=139000001" + std::to_string(10 + phone)).c_str());
        return r && r->status == 200 ? Json::parse(r->body, nullptr, false) : Json();
    };
    for (int i = 0; i < sandbox::CodeGate::kPerAddress; ++i)
        ASSERT_TRUE(ask(*mHttp, i).value("validation", false)) << i;
    // One more than the bound, with the clock unmoved since the first request.
    Json refused = ask(*mHttp, sandbox::CodeGate::kPerAddress);
    EXPECT_FALSE(refused.value("validation", true));
    EXPECT_EQ(refused.value("error", ""), "获取验证码过于频繁，请稍后再试！");
    // The refused phone has no code at all, so the bound is checked before one is made.
    EXPECT_EQ(get("/sandbox/codes?phone=139000001" + std::to_string(10 + sandbox::CodeGate::kPerAddress))->status, 404);

    httplib::Client elsewhere("127.0.0.1", mSandbox->httpPort());
    // A client bound to another local address counts as another visitor, although it reaches the
    // same server.
    elsewhere.set_interface("127.0.0.2"); // another client address on the loopback
    EXPECT_TRUE(ask(elsewhere, 50).value("validation", false)) << "other addresses keep their own bound";

    // All the counted codes were sent in the same second, so the window ends for all of them at
    // once: still closed at kWindow - 1, open at kWindow.
    advanceClock(sandbox::CodeGate::kWindow - 1);
    EXPECT_FALSE(ask(*mHttp, 51).value("validation", true));
    advanceClock(1);
    EXPECT_TRUE(ask(*mHttp, 52).value("validation", false)) << "a new window";
}

} // namespace
} // namespace jhtest

namespace jhtest {
namespace {

// The guard is given the time as an argument, so these tests need no world and no waiting.
TEST(LoginGuard, LocksAnAccountAfterRepeatedGuessesForAMinute)
{
    sandbox::LoginGuard g;
    // One failure short of the limit, a second apart from time 100 on.
    for (int i = 0; i < sandbox::LoginGuard::kMaxFailures - 1; ++i)
        g.failed("a", "10.0.0.1", 100 + i);
    EXPECT_FALSE(g.locked("a", "10.0.0.1", 110));
    // The failure that reaches the limit. The lock is counted from this moment, 110, and not from
    // the first failure.
    g.failed("a", "10.0.0.1", 110);
    EXPECT_TRUE(g.locked("a", "10.0.0.1", 110));
    EXPECT_FALSE(g.locked("b", "10.0.0.1", 110)); // other accounts are not affected
    // The lock holds through the last second before kLockout has passed and is gone at kLockout
    // itself.
    EXPECT_TRUE(g.locked("a", "10.0.0.1", 110 + sandbox::LoginGuard::kLockout - 1));
    EXPECT_FALSE(g.locked("a", "10.0.0.1", 110 + sandbox::LoginGuard::kLockout));
    // Failures far apart never add up to a lock.
    for (int i = 0; i < 10; ++i)
        g.failed("c", "10.0.0.1", 1000 + i * (sandbox::LoginGuard::kWindow + 1));
    EXPECT_FALSE(g.locked("c", "10.0.0.1", 100000));
}

// Failures are counted for an account and an address together, so the same account can be locked
// from one place and open from another.
TEST(LoginGuard, AGuesserElsewhereNeverLocksTheOwnerOut)
{
    sandbox::LoginGuard g;
    for (int i = 0; i < sandbox::LoginGuard::kMaxFailures; ++i)
        g.failed("owner", "10.6.6.6", 100);
    EXPECT_TRUE(g.locked("owner", "10.6.6.6", 101)) << "the guessing address is locked";
    EXPECT_FALSE(g.locked("owner", "10.0.0.7", 101)) << "the owner's address is not";
    // A success clears the count of its own address alone.
    g.succeeded("owner", "10.0.0.7");
    EXPECT_TRUE(g.locked("owner", "10.6.6.6", 101)) << "the owner's log-in does not free the guesser";
}


// A separate name for the lock as seen through the HTTP routes; the tests above call the guard
// directly.
class AccountGuardTest : public SandboxTest {};

TEST_F(AccountGuardTest, GuessingLocksTheLoginEvenForTheRightPassword)
{
    registerAccount("vera", "13800000050");
    // The digests are well formed and wrong, so they count as failed passwords and not as
    // malformed requests.
    for (int i = 0; i < sandbox::LoginGuard::kMaxFailures; ++i)
        EXPECT_FALSE(getJson("/vorn/login.php?user=vera&pass=" + md5(std::to_string(i)) + "&ip=127.0.0.1").value("validation", true));
    // The right password now, from the address that made the guesses. It must be refused too, or
    // the lock would show which guess was right.
    Json locked = logins("vera");
    EXPECT_FALSE(locked.value("validation", true));
    EXPECT_EQ(locked["error"], "密码错误次数过多，请一分钟后再试！");
}

} // namespace
} // namespace jhtest
