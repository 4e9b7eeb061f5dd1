// The document model's object: insertion order kept, keys found through the
// index, the index right after every kind of change.
#include "core/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> keys(const Json& j)
{
    std::vector<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it)
        out.push_back(it.key());
    return out;
}

} // namespace

TEST(IndexedMap, KeepsOrderAndFindsEveryKeyAtEverySize)
{
    for (int n : {0, 1, 15, 16, 17, 100, 5000}) {
        std::string text = "{";
        std::vector<std::string> expected;
        for (int i = n - 1; i >= 0; --i) { // not sorted: the order is the document's
            expected.push_back("k" + std::to_string(i));
            text += (i == n - 1 ? "\"" : ",\"") + expected.back() + "\":" + std::to_string(i);
        }
        const Json j = Json::parse(text + "}");
        EXPECT_EQ(keys(j), expected) << n;
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(j.at("k" + std::to_string(i)), i) << n;
        EXPECT_FALSE(j.contains("k" + std::to_string(n)));
        EXPECT_EQ(j.dump().size(), (text + "}").size());
    }
}

TEST(IndexedMap, DuplicateKeysKeepTheFirstPlaceAndTheLastValue)
{
    std::string text = "{";
    for (int i = 0; i < 40; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k3\":\"again\"}";
    const Json j = Json::parse(text);
    EXPECT_EQ(j.size(), 40u);
    EXPECT_EQ(keys(j)[3], "k3");
    EXPECT_EQ(j["k3"], "again");
}

TEST(IndexedMap, IndexFollowsErasureCopiesMovesAndClears)
{
    Json j = Json::object();
    for (int i = 0; i < 50; ++i)
        j["k" + std::to_string(i)] = i;
    j.erase("k10");
    j.erase(j.find("k0"));
    EXPECT_EQ(j.size(), 48u);
    EXPECT_FALSE(j.contains("k10"));
    EXPECT_EQ(j["k49"], 49);
    EXPECT_EQ(keys(j).front(), "k1");

    Json copy = j;
    copy["new"] = 1;
    EXPECT_FALSE(j.contains("new"));
    EXPECT_EQ(copy["k30"], 30);

    Json moved = std::move(copy);
    EXPECT_EQ(moved["new"], 1);
    copy = Json::object(); // a moved-from value used again
    for (int i = 0; i < 30; ++i)
        copy["m" + std::to_string(i)] = i;
    EXPECT_EQ(copy["m29"], 29);
    EXPECT_FALSE(copy.contains("k30"));

    Json patch = {{"k1", "patched"}, {"extra", true}};
    j.update(patch);
    EXPECT_EQ(j["k1"], "patched");
    EXPECT_EQ(keys(j).back(), "extra");
    j.clear();
    EXPECT_TRUE(j.empty());
    for (int i = 0; i < 20; ++i)
        j["z" + std::to_string(i)] = i;
    EXPECT_EQ(j["z19"], 19);
    EXPECT_FALSE(j.contains("k2"));
}

namespace {

// A value that counts its copies.
struct Counted {
    static inline int copies = 0;
    Counted() = default;
    Counted(const Counted&) { ++copies; }
    Counted(Counted&&) noexcept = default;
    Counted& operator=(const Counted&)
    {
        ++copies;
        return *this;
    }
    Counted& operator=(Counted&&) noexcept = default;
};

} // namespace

TEST(IndexedMap, GrowingMovesTheValuesInsteadOfCopyingThem)
{
    // A member's pair has a const key, so a plain vector would copy every
    // value (a whole subtree) each time it grows.
    jsonmodel::IndexedMap<std::string, Counted> map;
    Counted::copies = 0;
    for (int i = 0; i < 5000; ++i)
        map.emplace("k" + std::to_string(i), Counted{});
    EXPECT_EQ(Counted::copies, 0);
    ASSERT_EQ(map.size(), 5000u);
    EXPECT_NE(map.find(std::string("k4999")), map.end());
    EXPECT_EQ(map.find(std::string("k5000")), map.end());

    // And the documents parsed into it are whole after all that growing.
    std::string text = "{";
    for (int i = 0; i < 3000; ++i)
        text += (i ? ",\"r" : "\"r") + std::to_string(i) + "\":{\"n\":\"" + std::to_string(i) + "\",\"npc\":{\"a\":1}}";
    const Json j = Json::parse(text + "}");
    ASSERT_EQ(j.size(), 3000u);
    EXPECT_EQ(j.at("r2999").at("n"), "2999");
    EXPECT_EQ(j.at("r0").at("npc").at("a"), 1);
    EXPECT_EQ(j.dump(), text + "}");
}
