// Builds an outgoing frame or datagram. Numbers are written little-endian.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <type_traits>

#include "engine/base/Stream.h"

class BufferWriter {
public:
    Engine::MemoryStream stream;

    template <class Number>
    requires std::is_arithmetic_v<Number>
    void Write(Number value) {
        auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof value>>(value);
        if constexpr (std::endian::native == std::endian::big) std::ranges::reverse(bytes);
        stream.Write(bytes);
    }
    void Write(Engine::ByteView bytes) { stream.Write(bytes); }

    void Clear() {
        stream.bytes.clear();
        stream.SetPosition(0);
    }
};
