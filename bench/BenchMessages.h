#pragma once
// Server lines the benchmarks feed, shared where two measure the same traffic.
#include <string>

namespace benchmsg {

// An "add_item" message of about 4 KiB: a full backpack arriving at once.
inline std::string bigObject()
{
    std::string s = R"({"add_item":{"target":"pack","data":{)";
    for (int i = 0; s.size() < 4000; ++i)
        s += (i ? "," : "") + std::string(R"("item)") + std::to_string(i) +
             R"(":{"name":"金创药","count":3,"unit":"包","type":"yao","equ_true":0,"is_locking":0})";
    return s + "}}}";
}

} // namespace benchmsg
