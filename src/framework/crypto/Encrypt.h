// The cipher of socket message bodies: a repeating pad, the box, that is shuffled by a key. The servers speak the
// same, so the box has 255 bytes and not 256.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

namespace Encrypt {

inline constexpr int B_SIZE = 255;

// From deployment.json.
std::string default_key();
std::string ai_key();
std::string role_key();
std::string hit_key();
std::string mapDate_key();

// Throws std::invalid_argument for an empty key.
Engine::Bytes create_box(std::string_view key);

// Enciphers or deciphers `sz` bytes from `index` on, where the pad starts. Throws std::out_of_range, with nothing
// changed, when they do not lie inside `msg` or the box is short.
void encrypt(Engine::ByteView box, std::span<std::uint8_t> msg, int index, int sz);

// The boxes of the four further keys by key text, once InitDataBox has run.
inline std::map<std::string, Engine::Bytes> DataBoxDict;
void InitDataBox();

}  // namespace Encrypt
