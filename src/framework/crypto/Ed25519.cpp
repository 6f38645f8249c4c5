#include "framework/crypto/Ed25519.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <stdexcept>

namespace Corvane::Ed25519 {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

Key ReadPrivateKey(std::string_view pem) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> text(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                         &BIO_free);
    Key key(text ? PEM_read_bio_PrivateKey(text.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) throw std::runtime_error("no Ed25519 private key");
    return key;
}

}  // namespace

bool Verify(Engine::ByteView message, Engine::ByteView signature, Engine::ByteView publicKey) {
    if (signature.size() != SignatureBytes || publicKey.size() != PublicKeyBytes) return false;
    const Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()),
                  &EVP_PKEY_free);
    const Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

Engine::Bytes Sign(Engine::ByteView message, std::string_view privateKeyPem) {
    const Key key = ReadPrivateKey(privateKeyPem);
    const Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    Engine::Bytes signature(SignatureBytes);
    std::size_t length = signature.size();
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), signature.data(), &length, message.data(), message.size()) != 1 ||
        length != SignatureBytes) {
        throw std::runtime_error("the signature cannot be made");
    }
    return signature;
}

Engine::Bytes PublicKeyOf(std::string_view privateKeyPem) {
    const Key key = ReadPrivateKey(privateKeyPem);
    Engine::Bytes publicKey(PublicKeyBytes);
    std::size_t length = publicKey.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &length) != 1 || length != PublicKeyBytes) {
        throw std::runtime_error("the public key cannot be read");
    }
    return publicKey;
}

}  // namespace Corvane::Ed25519
