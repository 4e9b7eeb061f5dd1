#pragma once
// A pool of reusable nodes cloned from one template. Spare nodes live under a
// hidden holder at the top level of the template's scene; they are reused
// last in, first out, and the holder keeps at most Count + 1 of them.
#include "ui/Node.h"

#include <QString>
#include <cstdint>

class ObjectPool {
public:
    // Count = size * 2.
    ObjectPool(const QString& name, const ui::Node& templ, std::int32_t size);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The holder's last child if any (it stays there until the caller moves
    // it), else a new clone of the template; made active either way.
    ui::Node Get();
    // Moves node under the holder, or destroys it when the holder already
    // has more than Count children. State, text and pictures are left as they are.
    void Put(ui::Node node);
    // Gives back every child of parent, from the last to the first.
    void Put_All(const ui::Node& parent);

    ui::Node Pool;
    ui::Node CoPy_Obj;
    std::int32_t Count = 0;
};
