#include "framework/crypto/Encrypt.h"

#include <numeric>
#include <stdexcept>

#include "engine/base/Strings.h"
#include "platform/Deployment.h"

namespace Encrypt {

std::string default_key() { return Platform::Deployment::Text("streamDefaultKey"); }
std::string ai_key() { return Platform::Deployment::Text("streamAiKey"); }
std::string role_key() { return Platform::Deployment::Text("streamRoleKey"); }
std::string hit_key() { return Platform::Deployment::Text("streamHitKey"); }
std::string mapDate_key() { return Platform::Deployment::Text("streamMapDateKey"); }

Engine::Bytes create_box(std::string_view key) {
    const std::u16string units = Engine::ToUtf16(key);
    if (units.empty()) throw std::invalid_argument("the stream cipher's key is empty");
    Engine::Bytes box(B_SIZE);
    std::iota(box.begin(), box.end(), 0);
    for (int i = 0, j = 0; i < B_SIZE; ++i) {
        j = (j + box[i] + (units[i % units.size()] & 0xFF)) % B_SIZE;
        std::swap(box[i], box[j]);
    }
    return box;
}

void encrypt(Engine::ByteView box, std::span<std::uint8_t> msg, int index, int sz) {
    if (sz <= 0) return;
    if (index < 0 || sz > std::ssize(msg) - index) throw std::out_of_range("the range lies outside the message");
    if (std::ssize(box) < B_SIZE) throw std::out_of_range("the box is too short");
    for (int i = 0; i < sz; ++i) msg[index + i] ^= box[i % B_SIZE];
}

void InitDataBox() {
    for (const std::string& key : {ai_key(), role_key(), hit_key(), mapDate_key()}) DataBoxDict[key] = create_box(key);
}

}  // namespace Encrypt
