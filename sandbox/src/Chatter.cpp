/*
 * Checks the residents' talk read from JSON and then deals it out line by line. parseChatter fills
 * the channel list and stops at the first error; a Chatter then draws from that list with its own
 * seeded generator. Chatter holds the list by reference and hands out pointers into it, so the
 * list must outlive it and stay unchanged.
 */
#include "Chatter.h"

#include "JsonRead.h"

#include <algorithm>
#include <map>

namespace sandbox {
namespace {

constexpr const char* kCodes[] = {"chat", "fam", "es", "party", "tm", "rumor", "system"};
// Uids from here on are refused to residents: 10000 passes, 10001 does not.
constexpr long kFirstPlayerUid = 10001;

bool anonymous(const std::string& code) { return code == "rumor" || code == "system"; }

using jsonread::str;

bool residentUid(const std::string& uid)
{
    // At most five digits may reach stol, so it can neither throw nor overflow.
    if (uid.empty() || uid.size() > 5 || uid.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long v = std::stol(uid);
    return v > 0 && v < kFirstPlayerUid;
}

bool parseSpeaker(const std::string& code, const Json& s, Resident& r, std::string& error)
{
    const std::string where = "chatter " + code + ": ";
    if (!s.is_object()) {
        error = where + "a speaker must be an object";
        return false;
    }
    // Entries that are empty or no strings are skipped; the speaker fails only if nothing remains,
    // since the line draw needs at least one.
    for (const Json& l : s.value("lines", Json::array()))
        if (l.is_string() && !l.get<std::string>().empty())
            r.lines.push_back(l.get<std::string>());
    if (r.lines.empty()) {
        error = where + "a speaker without lines";
        return false;
    }
    // Leaves uid and name empty, which the duplicate check and resident() both skip.
    if (anonymous(code))
        return true;
    r.uid = str(s, "uid");
    r.name = str(s, "name");
    r.sex = str(s, "sex", "无");
    r.icon = str(s, "icon", "0");
    r.title = str(s, "title", "0");
    r.server = str(s, "server");
    r.longText = str(s, "long");
    if (!residentUid(r.uid) || r.name.empty()) {
        error = where + "a speaker needs a name and a uid below " + std::to_string(kFirstPlayerUid) + ": " + s.dump();
        return false;
    }
    if (r.sex != "男性" && r.sex != "女性" && r.sex != "无") {
        error = where + r.name + ": sex must be 男性, 女性 or 无";
        return false;
    }
    return true;
}

} // namespace

bool parseChatter(const Json& doc, std::vector<ChatterChannel>& out, std::string& error)
{
    out.clear();
    std::map<std::string, std::string> names; // uid -> name, one person per uid
    for (const auto& [code, speakers] : doc.items()) {
        if (std::find(std::begin(kCodes), std::end(kCodes), code) == std::end(kCodes)) {
            error = "chatter: unknown channel " + code;
            return false;
        }
        if (!speakers.is_array()) {
            error = "chatter " + code + ": a list of speakers expected";
            return false;
        }
        ChatterChannel ch{code, {}};
        for (const Json& s : speakers) {
            Resident r;
            if (!parseSpeaker(code, s, r, error))
                return false;
            if (!r.uid.empty()) {
                auto [it, fresh] = names.emplace(r.uid, r.name);
                // The same person may speak on several channels, but under one name.
                if (!fresh && it->second != r.name) {
                    error = "chatter: uid " + r.uid + " names both " + it->second + " and " + r.name;
                    return false;
                }
            }
            ch.speakers.push_back(std::move(r));
        }
        // An empty channel is dropped, because next() draws from 0 to size - 1 and that would wrap
        // around at size 0.
        if (!ch.speakers.empty())
            out.push_back(std::move(ch));
    }
    return true;
}

Chatter::Chatter(const std::vector<ChatterChannel>& channels, std::uint32_t seed) : mChannels(channels), mRandom(seed)
{
    for (const ChatterChannel& c : mChannels) {
        std::vector<std::size_t> starts;
        // Each speaker begins at a random line, and mNextLine gets the same shape as the channels
        // and speakers it is indexed by.
        for (const Resident& r : c.speakers)
            starts.push_back(std::uniform_int_distribution<std::size_t>(0, r.lines.size() - 1)(mRandom));
        mNextLine.push_back(std::move(starts));
    }
}

std::optional<Chatter::Line> Chatter::next()
{
    if (mChannels.empty())
        return std::nullopt;
    // A new round begins when the last one is used up, so a channel may come twice running only
    // across two rounds.
    if (mRound.empty()) {
        for (std::size_t i = 0; i < mChannels.size(); ++i)
            mRound.push_back(i);
        std::shuffle(mRound.begin(), mRound.end(), mRandom);
    }
    const std::size_t c = mRound.back();
    mRound.pop_back();
    const ChatterChannel& channel = mChannels[c];
    const std::size_t s = std::uniform_int_distribution<std::size_t>(0, channel.speakers.size() - 1)(mRandom);
    const Resident& speaker = channel.speakers[s];
    // The counter just grows and the remainder wraps it: with 3 lines and a start of 2, the lines
    // come as 2, 0, 1, 2.
    const std::string& text = speaker.lines[mNextLine[c][s]++ % speaker.lines.size()];
    return Line{&channel, &speaker, &text};
}

long long Chatter::nextWaitMs(double intervalSeconds)
{
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(mRandom);
    // For 30 seconds, u = 0 gives 30000 ms and u = 0.5 gives 45000 ms. The floor of 1 keeps the
    // wait positive when the interval is 0.
    return std::max(1LL, static_cast<long long>(intervalSeconds * 1000.0 * (1.0 + u)));
}

const Resident* Chatter::resident(const std::string& uid) const
{
    // The empty uid of anonymous speakers is skipped, so an empty question finds nobody.
    for (const ChatterChannel& c : mChannels)
        for (const Resident& r : c.speakers)
            if (!r.uid.empty() && r.uid == uid)
                return &r;
    return nullptr;
}

} // namespace sandbox
