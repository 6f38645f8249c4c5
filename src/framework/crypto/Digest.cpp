#include "framework/crypto/Digest.h"

#include <openssl/evp.h>

namespace Corvane {
namespace {

void Require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("the hash cannot be computed");
}

}  // namespace

Digest::Digest(Method method) : context(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
    Require(context && EVP_DigestInit_ex(context.get(), method == Method::MD5 ? EVP_md5() : EVP_sha1(), nullptr));
}

void Digest::Write(Engine::ByteView bytes) { Require(EVP_DigestUpdate(context.get(), bytes.data(), bytes.size())); }

Engine::Bytes Digest::Finish() {
    Engine::Bytes hash(EVP_MD_CTX_get_size(context.get()));
    Require(EVP_DigestFinal_ex(context.get(), hash.data(), nullptr));
    return hash;
}

}  // namespace Corvane
