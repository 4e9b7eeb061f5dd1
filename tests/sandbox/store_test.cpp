// The account store keeps passwords salted and hashed: the client's digest
// and the plain password never reach the database file.
#include "SandboxFixture.h"

#include <sqlite3.h>

#include <map>

namespace jhtest {
namespace {

class StoreTest : public SandboxTest {
protected:
    // Registers with a digest chosen by the test, so the exact text to search for in the database
    // is known. The text message must be requested first: its reply holds the key, and code() is
    // asked for the matching code after that.
    void registerWith(const std::string& user, const std::string& phone, const std::string& digest)
    {
        Json sms = getJson("/vorn/sms/send.php?phone=" + phone);
        ASSERT_TRUE(sms.value("validation", false));
        Json r = getJson("/vorn/registered.php?user=" + user + "&pass=" + digest + "&ip=127.0.0.1&phone=" + phone
                         + "&key=" + sms.value("key", "") + "&code=" + code(phone));
        ASSERT_TRUE(r.value("validation", false)) << r.dump();
    }

    using Row = std::map<std::string, std::string>; // column -> value as text

    // Every accounts row, keyed by user.
    std::map<std::string, Row> accountRows()
    {
        std::map<std::string, Row> rows;
        sqlite3* db = nullptr;
        // Reads the world's own database file, opened read-only so that the check cannot change
        // it.
        const auto path = (mDir / "world.sqlite").string();
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        // All columns are selected, so one added later is checked without changing the test.
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT * FROM accounts", -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // If preparing failed, stmt is null and the loop is skipped. The function returns a value,
        // so it cannot use ASSERT to stop.
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = sqlite3_column_text(stmt, c);
                // SQL NULL comes back as a null pointer and is stored as an empty string.
                row[sqlite3_column_name(stmt, c)] = text ? reinterpret_cast<const char*>(text) : "";
            }
            rows[row["user"]] = row;
        }
        // The statement has to be finalized before the close, since sqlite3_close refuses while
        // one is open.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }
};

TEST_F(StoreTest, PasswordsAreSaltedAndHashed)
{
    const std::string plain = "same-password";
    const std::string digest = md5(plain);
    registerWith("frank", "13800000011", digest);
    registerWith("grace", "13800000012", digest);

    auto rows = accountRows();
    ASSERT_EQ(rows.count("frank"), 1u);
    ASSERT_EQ(rows.count("grace"), 1u);
    // Searches for the two texts inside each value of each row, so a password stored as part of a
    // longer value is found too.
    for (const auto& [user, row] : rows)
        for (const auto& [column, value] : row) {
            EXPECT_EQ(value.find(digest), std::string::npos) << user << "." << column;
            EXPECT_EQ(value.find(plain), std::string::npos) << user << "." << column;
        }
    // The same password is stored differently for each account.
    const Row& a = rows["frank"];
    const Row& b = rows["grace"];
    // Covers the whole row, not just the password: a column holding the same value for both
    // accounts, such as a shared default or NULL, fails here.
    for (const auto& [column, value] : a)
        EXPECT_NE(value, b.at(column)) << column;
}

} // namespace
} // namespace jhtest
