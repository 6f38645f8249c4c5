// A read-only window on the next bytes of another stream, so that one entry of a pack can be read as a stream of its
// own. It leaves the base stream open: the entry reader goes on with the next entry in it.
#pragma once

#include <cstdint>

#include "engine/base/Stream.h"

namespace Corvane::RPK {

class SubStream : public Engine::Stream {
public:
    // `offset` counts from the base's position: a seekable base moves there, any other one has the bytes read and
    // dropped. Negative numbers throw std::out_of_range, and a base that cannot be read std::invalid_argument.
    SubStream(Engine::Stream& baseStream, std::int64_t offset, std::int64_t length);

    bool CanRead() const override { return true; }
    // At most the window's length in all; 0 once that much has come, or when the base ends early.
    std::size_t Read(Engine::ByteBuffer buffer) override;
    void Flush() override { baseStream.Flush(); }
    std::int64_t Length() const override { return length; }
    std::int64_t Position() const override { return position; }
    // How much the base still owed when it ended; what reads everything checks this for a cut entry.
    std::int64_t Missing() const { return ended ? length - position : 0; }

private:
    Engine::Stream& baseStream;
    std::int64_t length;
    std::int64_t position = 0;
    bool ended = false;
};

}  // namespace Corvane::RPK
