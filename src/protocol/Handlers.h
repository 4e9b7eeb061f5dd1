#pragma once
// A panel's server-message handlers. The panel holds one Handlers as a member
// and fills it from a table of key -> member function in its constructor:
//
//   mHandlers.Add(this, {
//       {"room", &Interface::OnRoom},
//       {"add_item", &Interface::OnRoomAdd, "room"}, // a shared key, one target
//   });
//
// A key the key table does not know is refused at registration
// (std::invalid_argument), so a misspelt key fails the panel's first test
// instead of never running. The slots are cleared when the Handlers goes, so
// a panel never clears them by hand.
//
// "add_item" and "remove_item" are shared by the room, the backpack and the
// warehouse: each panel takes the targets it owns ("room", "pack",
// "cangku"), and the key table's router hands each message to the owner of
// its "target", whatever order the panels were made and destroyed in.
#include "protocol/KeyTable.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class Handlers {
public:
    Handlers() = default;
    ~Handlers() { Clear(); }
    Handlers(const Handlers&) = delete;
    Handlers& operator=(const Handlers&) = delete;

    // Fills key's slot (or, for a shared key, the slot of one target).
    void On(std::string_view key, Handler::Fn fn, std::string_view target = {});

    template <class P>
    struct Entry {
        std::string_view key;
        void (P::*fn)(const Handler::Args&);
        std::string_view target = {};
    };
    template <class P>
    void Add(P* panel, std::initializer_list<Entry<P>> table)
    {
        for (const Entry<P>& e : table)
            On(e.key, [panel, fn = e.fn](const Handler::Args& a) { (panel->*fn)(a); }, e.target);
    }

    // Empties every slot this filled.
    void Clear();

private:
    std::vector<std::string> mSlots;
};
