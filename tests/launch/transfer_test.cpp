/*
 * Moves a character to another account through the launch scene's dialogs, against a stub that
 * plays the service. The first request, type "0", returns the phones of both accounts; each phone
 * then gets a key, and the last request must bring the keys and codes that fit them. The stub
 * keeps every body posted to shift_role.php, and the test reads the newest with last() to see what
 * the client really sent.
 */
#include "LaunchWorld.h"

#include "core/Data.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>

namespace {

// A service that knows three named characters and checks every body it gets.
struct TransferService {
    jhtest::Stub stub;
    // Protects bodies, which the HTTP handler fills on the server's thread while the test reads it
    // on its own.
    std::mutex guard;
    std::vector<Json> bodies;

    TransferService()
    {
        stub.http().Get("/vorn/login.php", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"validation":true,"phone":"13800000001","data":[
                {"name":"甲","uid":"11","loginkey":"a"},{"name":"乙","uid":"12","loginkey":"b"},
                {"name":"","uid":"13","loginkey":"c"}]})",
                            "application/json");
        });
        stub.http().Get("/vorn/sms/send.php", [](const httplib::Request& r, httplib::Response& res) {
            // The key contains the phone it was asked for, so the last step can tell whether each
            // key belongs to its own account.
            res.set_content(Json{{"validation", true}, {"key", "key-" + r.get_param_value("phone")}}.dump(),
                            "application/json");
        });
        stub.http().Post("/vorn/shift_role.php", [this](const httplib::Request& r, httplib::Response& res) {
            // Parsing without exceptions turns a malformed body into a discarded value. That is no
            // object, so it is recorded and then answered with the format error.
            Json body = Json::parse(r.body, nullptr, false);
            {
                std::lock_guard lock(guard);
                bodies.push_back(body);
            }
            if (r.get_header_value("Content-Type") != "application/json" || !body.is_object())
                return res.set_content(R"({"validation":false,"error":"格式错误"})", "application/json");
            // "data" is a text that itself holds JSON, so the client has to parse it a second time
            // to get the phones.
            if (body["type"] == "0")
                return res.set_content(
                    R"({"validation":true,"data":"{\"phone1\":\"13800000001\",\"phone2\":\"13900000002\"}"})",
                    "application/json");
            // Keys and codes are checked by position: swapping the two accounts' values fails just
            // as a wrong code does.
            const bool ok = body["sms_id1"] == "key-13800000001" && body["sms_id2"] == "key-13900000002"
                         && body["sms_code1"] == "111111" && body["sms_code2"] == "222222";
            res.set_content(ok ? Json{{"validation", true}, {"data", body["uid"]}, {"error", "角色转移成功！"}}.dump()
                               : std::string(R"({"validation":false,"error":"验证码错误"})"),
                            "application/json");
        });
        stub.start();
    }
    // Returns a copy made under the lock, or a null value when nothing has been posted yet.
    Json last()
    {
        std::lock_guard lock(guard);
        return bodies.empty() ? Json() : bodies.back();
    }
};

} // namespace

TEST(Transfer, MovesTheCharacterLastChosen)
{
    TransferService service;
    jhtest::UseService(service.stub.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    logininit& ctl = scene.ctl();
    ASSERT_TRUE(scene.logIn("giver", "secret1", 3));

    // The first character's dialog, then the second's: the second one counts.
    ctl.mUserContent.find("11").find("shift").click();
    EXPECT_TRUE(ctl.mTarget.activeSelf());
    ctl.mTargetBut.click();
    EXPECT_EQ(scene.lastRice(), QStringLiteral("请输入目标账号"));
    ctl.mTargetClose.click();
    ctl.mUserContent.find("12").find("shift").click();
    EXPECT_TRUE(ctl.mTargetInput.text().isEmpty());
    ctl.mTargetInput.setText("taker");
    ctl.mTargetBut.click();
    ASSERT_TRUE(scene.until([&] { return ctl.mShift.activeSelf(); }));
    EXPECT_FALSE(ctl.mTarget.activeSelf());
    EXPECT_EQ(ctl.Shift_Phone1, QStringLiteral("13800000001"));
    EXPECT_EQ(ctl.Shift_Phone2, QStringLiteral("13900000002"));
    std::vector<std::string> keys;
    // Kept in a variable because last() returns a new object on each call, and begin() and end()
    // must come from the same one.
    const Json first = service.last();
    for (auto it = first.begin(); it != first.end(); ++it)
        keys.push_back(it.key());
    // Comparing vectors fixes the order of the fields as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "user", "pass", "uid", "ip", "id"}));
    EXPECT_EQ(service.last()["uid"], "12");
    EXPECT_EQ(service.last()["pass"].get<std::string>().size(), 32u) << "the password goes as its digest";

    ctl.mShiftCode1.click();
    ctl.mShiftCode2.click();
    // "0" means that no key has come yet. Both replies must be in before the codes are sent.
    ASSERT_TRUE(scene.until([&] { return ctl.Shift_Key2 != u"0" && ctl.Shift_Key1 != u"0"; }));
    // Five and seven digits lie on either side of the required six. The second code has the right
    // length, so the message can only come from the first.
    for (const char* bad : {"11111", "1111111"}) {
        ctl.mShiftInput1.setText(bad);
        ctl.mShiftInput2.setText("222222");
        ctl.mShiftYes.click();
        EXPECT_EQ(scene.lastRice(), QStringLiteral("请输入6位验证码")) << bad;
    }
    ctl.mShiftInput1.setText("111111");
    ctl.mShiftYes.click();
    // The service sends its success text in the "error" field too, and the client shows it.
    ASSERT_TRUE(scene.until([&] { return scene.lastRice() == QStringLiteral("角色转移成功！"); }));
    EXPECT_FALSE(ctl.mShift.activeSelf());
    scene.frame();
    EXPECT_FALSE(ctl.mUserContent.find("12").valid()) << "the moved character leaves the list";
    EXPECT_TRUE(ctl.mUserContent.find("11").valid());
    EXPECT_TRUE(ctl.mUserContent.find("13").valid());
    EXPECT_EQ(service.last()["type"], "1");
}
