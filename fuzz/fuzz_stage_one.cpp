// Stage one of the dispatcher on every line cut from the input: decoding,
// the line classes and JSON parsing never crash, decoded text is valid
// UTF-8, and a parsed message is an object that can be walked and written.
#include "core/JsonText.h"
#include "protocol/StageOne.h"
#include "protocol/codec/LineCutter.h"

#include <cstdint>
#include <cstdlib>

namespace {

void walk(const OrderedJson& v, int depth)
{
    if (depth > json::kMaxDepth + 2)
        std::abort();
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->is_structured())
            walk(*it, depth + 1);
}

void classify(std::string_view raw)
{
    stageone::Line line = stageone::Classify(raw);
    (void)OrderedJson(line.text).dump(); // throws on invalid UTF-8
    if (line.kind == stageone::Kind::Message) {
        if (!line.message || !line.message->is_object() || !json::isJsonStart(line.text))
            std::abort();
        walk(*line.message, 1);
        (void)line.message->dump();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    classify(bytes); // the whole input as one line
    codec::LineCutter cut(codec::LineCutter::Mode::CrLf, size + 1);
    if (!cut.Append(bytes))
        return 0;
    std::string line;
    while (cut.Next(line))
        classify(line);
    return 0;
}
