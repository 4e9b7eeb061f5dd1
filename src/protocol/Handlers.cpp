/*
 * Checks each slot name before storing its handler, so a refused key changes nothing, and
 * remembers the name for clearing.
 */
#include "protocol/Handlers.h"

#include <stdexcept>

void Handlers::On(std::string_view key, Handler::Fn fn, std::string_view target)
{
    const std::string slot = KeyTable::SlotName(key, target); // throws for unknown keys and targets
    KeyTable::SetHandler(slot, std::move(fn));
    mSlots.push_back(slot);
}

void Handlers::Clear()
{
    for (const std::string& slot : mSlots)
        KeyTable::ClearHandler(slot);
    mSlots.clear();
}
