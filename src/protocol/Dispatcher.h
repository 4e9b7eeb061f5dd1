#pragma once
// Stage two of the dispatcher, on the interface thread: for each top-level
// key of a message, in document order, its dispatcher step and the queueing
// of its handler (see KeyTable.h). A value of the wrong shape for a key that
// only queues its handler skips that key alone. A failure of a record step
// (a wrong shape, a missing sub-key, a value that does not parse) ends the
// message: what was done and queued stays, the remaining keys are not
// processed. Every failure is logged with its key.
#include "core/Json.h"

#include <memory>

class Dispatcher {
public:
    static void Dispatch(const std::shared_ptr<Json>& message);
};
