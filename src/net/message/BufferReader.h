// One received message: its command id and a copy of its body.
#pragma once

#include "engine/base/Stream.h"

class BufferReader {
public:
    const int CmdID;
    Engine::MemoryStream stream;

    explicit BufferReader(int cmdId) : CmdID(cmdId) {}

    std::int64_t Length() const { return stream.Length(); }

    // Appends the bytes and rewinds the stream.
    void Load(Engine::ByteView data);
    // Throws std::out_of_range when the range is not inside `data`.
    void Load(Engine::ByteView data, std::size_t index, std::size_t size);

    // The little-endian field of a head that starts at `offset`.
    static std::int32_t Int32At(Engine::ByteView head, std::size_t offset);
};
