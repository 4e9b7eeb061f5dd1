#pragma once
// The server message keys: for each of the 64 top-level keys its frame queue
// (Q0 = InIt::actionlist, Q1 = InIt::actionlist1, none), its dispatcher step
// (the record change made while the message is dispatched, before any
// handler runs) and a handler slot that the owning panel fills from its own
// file when it is created, through a Handlers member (protocol/Handlers.h):
//
//   mHandlers.Add(this, {
//       {"room", &Interface::OnRoom},   // a.Message(): the whole message
//       {"items", &Interface::OnItems}, // a.Value(): this key's value
//   });
//
// A handler runs on the interface thread, from its queue, once per queued
// call. It must not keep references into Args beyond its run (copy what it
// keeps). A handler that throws (a missing field, a wrong type) is logged
// with its key and skipped; it affects no other handler. A panel's slots are
// cleared when its Handlers goes, and a call queued for an empty slot does
// nothing. The shared keys "add_item" and "remove_item" have one slot per
// "target" (SlotName); Run hands a call to the slot of its message's target.
//
// Values are checked against the row's shape before the step runs: a value
// of another shape ends the message there. Text rows accept a string, a
// number or a boolean (read them with json::text); Integer rows a number or a
// numeric string (json::toInt).
//
// Prepared values (Args::Prepared(), Args::Sub(), Args::Parts()):
//   cmd_input   Parts(): {prompt, command} (queued only for exactly two parts)
//   updata,     Prepared(): the parsed object (also when the server sent it as
//   fight_data    JSON text); Parts(): its property names in order
//   new_skill   one call per skill: Sub() = skill id, Prepared() = its object
//   friend      one call per present sub-key, in the order data, apply,
//               remove_sms, max_message, remove, sms, sms_list: Sub() = the
//               sub-key, Prepared() = its value; "sms": one call per message,
//               Prepared() = that message with "y_id" naming the friend
//   message     one call per present sub-key, in the order notice, reset,
//               system, receive: Sub() = the sub-key, Prepared() = its value
//   chat        Value(): the chat object, "ch" "system" already made "sys"
#include "core/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Dispatch;

namespace Handler {

class Args {
public:
    Args(std::shared_ptr<const Json> message, const Json* value, std::string key)
        : mMessage(std::move(message)), mValue(value), mKey(std::move(key))
    {
    }

    const Json& Message() const { return *mMessage; }
    const Json& Value() const { return *mValue; }
    const std::string& Key() const { return mKey; }
    const std::string& Sub() const { return mSub; }
    const Json& Prepared() const { return mPrepared; }
    const std::vector<std::string>& Parts() const { return mParts; }

    Args& WithSub(std::string sub) { mSub = std::move(sub); return *this; }
    Args& WithPrepared(Json prepared) { mPrepared = std::move(prepared); return *this; }
    Args& WithParts(std::vector<std::string> parts) { mParts = std::move(parts); return *this; }

private:
    std::shared_ptr<const Json> mMessage; // keeps Value() alive
    const Json* mValue;
    std::string mKey;
    std::string mSub;
    Json mPrepared;
    std::vector<std::string> mParts;
};

using Fn = std::function<void(const Args&)>;

} // namespace Handler

class KeyTable {
public:
    enum class Queue { Q0, Q1, None };
    // The JSON shape a key's value must have; any other ends the message.
    enum class Shape { Any, Object, Array, Text, Integer, ObjectOrText };

    // The dispatcher step of a row: changes the record and queues the
    // handler calls (see Dispatch.h). A row without one queues one call.
    using Step = void (*)(const Dispatch& d);

    struct Row {
        std::string_view key;
        Queue queue;
        Shape shape;
        Step step; // null: no record change, one handler call
    };

    // All 64 rows, in table order.
    static const std::vector<Row>& Rows();
    // Constant-time lookup (hash, then exact comparison); null for unknown keys.
    static const Row* Find(std::string_view key);

    // The slot of key, or of one target of a shared key: "add_item#pack".
    // Throws std::invalid_argument for a key the table does not know, a
    // shared key without a known target, or a target on a key that has none.
    static std::string SlotName(std::string_view key, std::string_view target = {});
    // The targets of a shared key (empty for the others).
    static const std::vector<std::string_view>& Targets(std::string_view key);

    // Runs the handler of a queued call: for a shared key the slot of the
    // value's "target" (falling back to a slot of the whole key), else the
    // key's slot. Nothing runs for an empty slot. A handler that throws is
    // logged with its key ("handler of \"room\" failed: ...") and skipped.
    static void Run(const Handler::Args& args);

    // Handler slots (interface thread). Panels use Handlers; these are the
    // raw slots under it.
    static void SetHandler(std::string_view key, Handler::Fn fn);
    static void ClearHandler(std::string_view key);
    static void ClearHandlers();
    static const Handler::Fn* HandlerOf(std::string_view key);
};
