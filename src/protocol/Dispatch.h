#pragma once
// One key of one message being dispatched on the interface thread, handed to
// the key's dispatcher step. Steps change the player record and queue the
// handler calls; a step throws to end the dispatch of the whole message.
#include "protocol/KeyTable.h"

#include <memory>
#include <stdexcept>
#include <string>

struct Dispatch {
    std::shared_ptr<Json> message; // mutable until its handlers are queued
    const KeyTable::Row& row;
    const std::string& key;
    Json& value;

    Handler::Args Args() const { return Handler::Args(message, &value, key); }
    // Queues one handler call on the row's queue (nothing for rows without one).
    void Queue(Handler::Args args) const;
    void QueueDefault() const { Queue(Args()); }

    // Ends the dispatch of this message.
    [[noreturn]] static void Fail(const char* why) { throw std::runtime_error(why); }
};

namespace steps {

void PackCount(const Dispatch& d);
void AddItem(const Dispatch& d);
void Cangku(const Dispatch& d);
void Score(const Dispatch& d);
void NewSkill(const Dispatch& d);
void ResetSkill(const Dispatch& d);
void RemoveSkill(const Dispatch& d);
void Friend(const Dispatch& d);
void Message(const Dispatch& d);
void Chat(const Dispatch& d);
void CmdInput(const Dispatch& d);
void NewRegister(const Dispatch& d);
void IsLogind(const Dispatch& d);
void Parsed(const Dispatch& d); // updata, fight_data

// Friend history bound ("max_message" of the friend panel; the server may change it).
inline int Friend_max_message = 50;

} // namespace steps
