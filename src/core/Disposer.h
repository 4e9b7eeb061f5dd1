#pragma once
// Server documents freed on a worker thread. A 4 KiB message is hundreds of
// allocations; the interface thread, which drops most messages last, pays a
// queue push for it instead, and the worker frees what waits in batches.
//
//   std::shared_ptr<OrderedJson> m = core::Disposer::Share(std::move(doc), text.size());
//
// Qt-free: the receive thread's first stage makes these.
#include "core/IndexedMap.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace core {

class Disposer {
public:
    // The worker wakes for this many documents, or this many bytes of their
    // text, or after kLatestMs; so a burst costs a wake-up per batch and
    // what waits stays small.
    static constexpr std::size_t kBatch = 64;
    static constexpr std::size_t kBatchBytes = 1 << 20;
    static constexpr int kLatestMs = 250;

    // doc (parsed from textBytes of text), shared; the last owner to let go
    // hands it to the worker.
    static std::shared_ptr<OrderedJson> Share(OrderedJson&& doc, std::size_t textBytes);
    // Returns once every document handed over before the call is freed.
    static void Flush();
    // Documents the worker has freed so far.
    static std::uint64_t Freed();
};

} // namespace core
