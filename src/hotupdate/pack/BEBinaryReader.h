// Integers in network byte order over a stream, the same on every machine. Pack headers are written with these.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Stream.h"

namespace Corvane::RPK {

// Every read throws Engine::FormatError when the stream ends first.
class BEBinaryReader {
public:
    explicit BEBinaryReader(Engine::Stream& stream) : stream(stream) {}

    template <std::integral T>
    T Read() {
        std::array<std::uint8_t, sizeof(T)> bytes;
        stream.ReadExactly(bytes);
        std::make_unsigned_t<T> value = 0;
        for (const auto byte : bytes) value = static_cast<std::make_unsigned_t<T>>(value << 8 | byte);
        return static_cast<T>(value);
    }
    std::uint8_t ReadByte() { return Read<std::uint8_t>(); }
    std::int32_t ReadInt32() { return Read<std::int32_t>(); }
    std::int64_t ReadInt64() { return Read<std::int64_t>(); }
    // Grows with what arrives, so a length that comes from outside never reserves memory by itself.
    Engine::Bytes ReadBytes(std::int64_t count);

    Engine::Stream& BaseStream() { return stream; }

private:
    Engine::Stream& stream;
};

class BEBinaryWriter {
public:
    explicit BEBinaryWriter(Engine::Stream& stream) : stream(stream) {}

    template <std::integral T>
    void Write(T value) {
        std::array<std::uint8_t, sizeof(T)> bytes;
        auto bits = static_cast<std::make_unsigned_t<T>>(value);
        for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte, bits = static_cast<decltype(bits)>(bits >> 8)) {
            *byte = static_cast<std::uint8_t>(bits & 0xFF);
        }
        stream.Write(bytes);
    }
    void Write(Engine::ByteView bytes) { stream.Write(bytes); }

    Engine::Stream& BaseStream() { return stream; }

private:
    Engine::Stream& stream;
};

}  // namespace Corvane::RPK
