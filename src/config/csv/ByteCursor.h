// Checked little-endian reads from a run of bytes. Reading past the end throws TableError.
#pragma once

#include <bit>
#include <cstring>

#include "config/csv/TableField.h"
#include "engine/base/Bytes.h"

// Read copies the bytes as they stand, without swapping them.
static_assert(std::endian::native == std::endian::little);

struct ByteCursor {
    Engine::ByteView bytes;
    std::size_t position = 0;

    std::size_t Remaining() const { return bytes.size() - position; }

    // The signed count catches a negative length, which as a size_t would look huge. Checking
    // before moving keeps a failed read from pushing position past the end, where Remaining would
    // wrap.
    Engine::ByteView Take(std::int64_t count) {
        if (count < 0 || static_cast<std::size_t>(count) > Remaining()) {
            throw TableError("cannot read " + std::to_string(count) + " bytes at offset " + std::to_string(position));
        }
        position += count;
        return bytes.subspan(position - count, count);
    }

    template <class Number>
    Number Read() {
        Number number;
        // memcpy works at any offset, where a cast pointer could be misaligned.
        std::memcpy(&number, Take(sizeof number).data(), sizeof number);
        return number;
    }
};
