// The world data and the map files made from it.
#include "Published.h"
#include "SandboxFixture.h"

#include <queue>
#include <set>

namespace jhtest {
namespace {

// A fatal ASSERT needs a void function, so a failed load is only recorded here and the caller goes
// on with whatever world was filled.
sandbox::World loadWorld()
{
    sandbox::World w;
    std::string error;
    EXPECT_TRUE(w.load(JH_SANDBOX_WORLD_DIR, error)) << error;
    return w;
}

TEST(World, AreasRoomsAndLinksCoverWhatTheMapShows)
{
    sandbox::World w = loadWorld();
    ASSERT_GE(w.areas().size(), 2u);
    std::set<std::string> directions;
    // These flags are OR-ed over the ordinary areas and checked once at the end. They ask that the
    // data hold each case somewhere, not that each area does.
    bool negative = false, duplicate = false, severalMaps = false;
    for (const auto& [id, area] : w.areas()) {
        if (area.instance)
            continue; // a few rooms behind an instance's entry
        EXPECT_GE(area.rooms.size(), 25u) << id;
        severalMaps |= area.maps.size() > 1;
        for (const auto& [coord, room] : area.rooms) {
            // rfind with position 0 looks only at the start of the name, so this is a prefix test:
            // a room's name must begin with its area's name and a hyphen.
            EXPECT_EQ(room.name.rfind(area.name + "-", 0), 0u) << room.name;
            EXPECT_FALSE(room.desc.empty()) << room.name;
            auto p = *sandbox::parsePlace(id, coord);
            negative |= p.x < 0 || p.y < 0;
            for (const auto& d : w.exits(p))
                directions.insert(d);
        }
        for (const auto& sheet : area.maps) {
            std::set<std::string> seen;
            // insert reports false when the same text is already in the set. Links are compared as
            // written and per sheet, so a link repeated on another sheet does not count.
            for (const auto& l : sheet.lines)
                duplicate |= !seen.insert(l).second;
        }
    }
    EXPECT_EQ(directions.size(), 8u);
    EXPECT_TRUE(negative);
    EXPECT_TRUE(duplicate);
    EXPECT_TRUE(severalMaps);

    // Every room can be reached from the start.
    std::set<std::pair<std::string, std::string>> seen{{w.start().area, w.start().coord()}};
    std::queue<sandbox::Place> todo;
    todo.push(w.start());
    while (!todo.empty()) {
        auto p = todo.front();
        todo.pop();
        for (const auto& d : w.exits(p)) {
            // Each direction that exits gives must be one that step can follow; the result is used
            // without a further check.
            auto n = *w.step(p, d);
            // A room is marked when it is queued, not when it is taken out, so each is queued once
            // and loops in the map still let the walk end.
            if (seen.insert({n.area, n.coord()}).second)
                todo.push(n);
        }
    }
    std::size_t rooms = 0;
    for (const auto& [id, area] : w.areas())
        rooms += area.instance ? 0 : area.rooms.size();
    // An ordinary room with no way in makes seen smaller than the count, and a link that leads
    // into an instance makes it larger.
    EXPECT_EQ(seen.size(), rooms);
}

// Unlike the map test above, this one also looks at the characters in instance areas.
TEST(World, CharactersOfBothSexesWithAndWithoutPortraits)
{
    sandbox::World w = loadWorld();
    bool man = false, woman = false, plain = false, talker = false;
    for (const auto& [id, area] : w.areas())
        for (const auto& [coord, room] : area.rooms)
            for (const auto* n : w.npcsAt(*sandbox::parsePlace(id, coord))) {
                man |= n->sex == "男性" && !n->icon.empty();
                woman |= n->sex == "女性" && !n->icon.empty();
                plain |= n->icon.empty();
                // Somebody must have the full 8 talk entries and a look text, while the next check
                // makes 8 the upper bound for everybody.
                talker |= n->talk.size() == 8 && !n->look.empty();
                EXPECT_LE(n->talk.size(), 8u) << n->id;
            }
    EXPECT_TRUE(man && woman && plain && talker);
}

TEST(World, MapFilesDecodeToTheAreasRoomsAndLinks)
{
    sandbox::World w = loadWorld();
    const auto dir = freshDir("maps");
    sandbox::Published pub;
    std::string error;
    ASSERT_TRUE(pub.build(w, dir.string(), error)) << error;
    for (const auto& [id, area] : w.areas()) {
        const auto* f = pub.map(id);
        ASSERT_TRUE(f) << id;
        EXPECT_EQ(f->bytes.find("\"map\""), std::string::npos); // stored shifted, not readable as is
        auto text = sandbox::decodeMapText(f->bytes);
        ASSERT_TRUE(text);
        // With exceptions off, broken text gives a discarded value. It contains no "map", so the
        // next line fails the test instead of the parser throwing.
        Json doc = Json::parse(*text, nullptr, false);
        ASSERT_TRUE(doc.contains("map")) << id;
        std::size_t rooms = 0, npcs = 0;
        for (const auto& [name, sheet] : doc["map"].items()) {
            rooms += sheet["Room"].size();
            for (const auto& [coord, r] : sheet["Room"].items()) {
                EXPECT_TRUE(r["n"].is_string());
                npcs += r["npc"].size();
            }
            for (const auto& l : sheet["Line"])
                EXPECT_NE(l.get<std::string>().find('|'), std::string::npos);
        }
        // The sum runs over all sheets of the area, so a room that is lost, or published on two
        // sheets, shows up as a different count. Instance areas are checked here as well.
        EXPECT_EQ(rooms, area.rooms.size());
        EXPECT_GT(npcs, 0u);
        // The published copy on disk is the served one.
        std::ifstream in(dir / "published" / "maps" / id, std::ios::binary);
        // The extra parentheses stop this line from being read as a function declaration; {}
        // stands for the end-of-stream iterator.
        std::string disk((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(disk, f->bytes);
    }
    std::filesystem::remove_all(dir);
}

TEST(World, BrokenWorldDataIsRefusedWithAReason)
{
    const auto dir = freshDir("broken");
    std::filesystem::copy(JH_SANDBOX_WORLD_DIR, dir, std::filesystem::copy_options::recursive);
    {
        // The inner block closes the stream, so the file is completely written before load reads
        // it. The added area has one room at 0,0 and a link to 9,9, where there is no room.
        std::ofstream out(dir / "areas" / "zz.json");
        out << R"({"id": "zz", "name": "坏", "maps": [{"name": "m", "rooms": {"0,0": {"name": "坏-一"}}, "links": ["0,0|9,9"]}]})";
    }
    sandbox::World w;
    std::string error;
    EXPECT_FALSE(w.load(dir.string(), error));
    // The reason has to name the coordinate at fault, so that whoever edits the data can find it.
    EXPECT_NE(error.find("9,9"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

class Restart : public SandboxTest {};

TEST_F(Restart, FreshFolderFreshWorldAndStateSurvives)
{
    registerAccount("tina", "13800000030");
    newCharacter("tina");
    restart();
    // The default is false here and true in the last check of this test, so a reply without the
    // key fails either way.
    EXPECT_TRUE(logins("tina").value("validation", false));

    {   // another advertised address: the characters stay with their server
        // The client goes first, then the server, so that the old server no longer holds mDir when
        // another one starts on it. From here on the fixture's own client and server are gone.
        mHttp.reset();
        mSandbox.reset();
        sandbox::Options o = testOptions(mDir);
        o.advertise = "127.0.0.9";
        sandbox::Sandbox moved(o);
        std::string error;
        ASSERT_TRUE(moved.start(error)) << error;
        httplib::Client h("127.0.0.1", moved.httpPort());
        auto list = Json::parse(h.Get("/vorn/serverall.php")->body);
        EXPECT_EQ(list[0]["ip"], "127.0.0.9");
        auto r = h.Get(("/vorn/login.php?user=tina&pass=" + pass("tina") + "&ip=127.0.0.9").c_str());
        // The character was made under the earlier address and must still be listed when the
        // log-in asks for the new one.
        EXPECT_EQ(Json::parse(r->body)["data"].size(), 1u) << r->body;
    }

    const auto other = freshDir("other");
    sandbox::Sandbox fresh(testOptions(other));
    std::string error;
    ASSERT_TRUE(fresh.start(error)) << error;
    httplib::Client h("127.0.0.1", fresh.httpPort());
    auto r = h.Get(("/vorn/login.php?user=tina&pass=" + pass("tina") + "&ip=127.0.0.1").c_str());
    ASSERT_TRUE(r);
    EXPECT_FALSE(Json::parse(r->body).value("validation", true));
    // Stopped by hand because the object lives to the end of the test, while its folder is deleted
    // on the next line.
    fresh.stop();
    std::filesystem::remove_all(other);
}

TEST(Options, CommandLine)
{
    std::string error;
    auto o = sandbox::parseOptions({"--data", "/tmp/x", "--http", "0", "--game", "1234"}, error);
    ASSERT_TRUE(o);
    // Port 0 is a valid value: it lets the system choose a free port. 70000 is refused below,
    // being above 65535.
    EXPECT_EQ(o->httpPort, 0);
    EXPECT_EQ(o->gamePort, 1234);
    EXPECT_EQ(o->bind, "127.0.0.1");
    EXPECT_FALSE(sandbox::parseOptions({"--http", "1"}, error)); // no --data
    EXPECT_FALSE(sandbox::parseOptions({"--data", "d", "--http", "70000"}, error));
    EXPECT_FALSE(sandbox::parseOptions({"--data", "d", "--what"}, error));
}

} // namespace
} // namespace jhtest
