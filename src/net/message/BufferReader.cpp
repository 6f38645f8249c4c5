#include "net/message/BufferReader.h"

namespace {

Engine::ByteView Range(Engine::ByteView data, std::size_t index, std::size_t size) {
    if (index > data.size() || size > data.size() - index) throw std::out_of_range("The range exceeds the message");
    return data.subspan(index, size);
}

}  // namespace

void BufferReader::Load(Engine::ByteView data) {
    stream.SetPosition(stream.Length());
    stream.Write(data);
    stream.SetPosition(0);
}

void BufferReader::Load(Engine::ByteView data, std::size_t index, std::size_t size) { Load(Range(data, index, size)); }

std::int32_t BufferReader::Int32At(Engine::ByteView head, std::size_t offset) {
    const auto field = Range(head, offset, 4);
    return field[0] | field[1] << 8 | field[2] << 16 | field[3] << 24;
}
