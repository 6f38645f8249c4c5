// Ed25519 signatures: the patch file is checked with them, and the content builder signs it.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/base/Bytes.h"

namespace Corvane::Ed25519 {

inline constexpr std::size_t PublicKeyBytes = 32;
inline constexpr std::size_t SignatureBytes = 64;

// Whether `signature` is the key's signature of exactly `message`. False for a key or signature of the wrong size.
bool Verify(Engine::ByteView message, Engine::ByteView signature, Engine::ByteView publicKey);

// For a private key in PEM, as `openssl genpkey -algorithm ed25519` writes it. Both throw std::runtime_error when the
// text holds no Ed25519 private key.
Engine::Bytes Sign(Engine::ByteView message, std::string_view privateKeyPem);
Engine::Bytes PublicKeyOf(std::string_view privateKeyPem);

}  // namespace Corvane::Ed25519
