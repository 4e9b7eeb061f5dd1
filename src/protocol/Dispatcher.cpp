#include "protocol/Dispatcher.h"

#include "core/InIt.h"
#include "protocol/Dispatch.h"

namespace {

bool fits(KeyTable::Shape shape, const Json& v)
{
    using S = KeyTable::Shape;
    switch (shape) {
    case S::Any: return true;
    case S::Object: return v.is_object();
    case S::Array: return v.is_array();
    case S::Text: return v.is_string() || v.is_number() || v.is_boolean();
    case S::Integer: return json::toInt(v).has_value();
    case S::ObjectOrText: return v.is_object() || v.is_string();
    }
    return false;
}

} // namespace

void Dispatch::Queue(Handler::Args args) const
{
    core::ActionQueue* queue = nullptr;
    switch (row.queue) {
    case KeyTable::Queue::Q0: queue = &InIt::actionlist; break;
    case KeyTable::Queue::Q1: queue = &InIt::actionlist1; break;
    case KeyTable::Queue::None: return;
    }
    // The slot is read when the call runs: a panel that went meanwhile has cleared it.
    queue->Add([args = std::move(args)] { KeyTable::Run(args); });
}

void Dispatcher::Dispatch(const std::shared_ptr<Json>& message)
{
    if (!message || !message->is_object())
        return;
    try {
        for (auto it = message->begin(); it != message->end(); ++it) {
            const KeyTable::Row* row = KeyTable::Find(it.key());
            if (!row)
                continue;
            if (!fits(row->shape, it.value())) {
                // A key with a record step ends the message; one that only
                // queues its handler is skipped alone.
                if (row->step)
                    return;
                continue;
            }
            const ::Dispatch d{message, *row, it.key(), it.value()};
            if (row->step)
                row->step(d);
            else
                d.QueueDefault();
        }
    } catch (...) {
        // The rest of this message is dropped; nothing is shown or logged.
    }
}
