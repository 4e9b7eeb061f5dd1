#include "protocol/Dispatcher.h"

#include "core/InIt.h"
#include "protocol/Dispatch.h"
#include "protocol/Log.h"
#include "ui/Log.h"

#include <stdexcept>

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
    // The key being processed, for the log line of a failure.
    const std::string* key = nullptr;
    ui::guarded(lcProtocol(), [&] { return "message key \"" + (key ? *key : std::string()) + "\""; }, [&] {
        for (auto it = message->begin(); it != message->end(); ++it) {
            const KeyTable::Row* row = KeyTable::Find(it.key());
            if (!row)
                continue;
            key = &it.key();
            if (!fits(row->shape, it.value())) {
                // A key with a record step ends the message; one that only
                // queues its handler is skipped alone.
                if (row->step)
                    throw std::invalid_argument("value of the wrong shape");
                qCWarning(lcProtocol).noquote()
                    << QStringLiteral("message key \"%1\" skipped: value of the wrong shape").arg(json::qs(*key));
                continue;
            }
            const ::Dispatch d{message, *row, it.key(), it.value()};
            if (row->step)
                row->step(d);
            else
                d.QueueDefault();
        }
    }); // a failure drops the rest of this message
}
