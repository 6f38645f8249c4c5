/*
 * Makes Ed25519 keys and turns Lua text into a signed patch at the path where the game looks for
 * one. The PEM text from MakePatchKey is what InstallPatch signs with, so a test can sign with a
 * trusted key or, passing false, with one that was never entered in the deployment.
 */
#include "support/Patches.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

#include "content/Commands.h"
#include "framework/crypto/Ed25519.h"
#include "hotupdate/patch/CodePatchManager.h"
#include "platform/Deployment.h"
#include "save/record/RecordDataTools.h"
#include "support/Harness.h"

namespace Testing {

std::string MakePatchKey(bool trust) {
    const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
    // Must start as null, which makes EVP_PKEY_keygen allocate the key; `key` below then owns it.
    EVP_PKEY* made = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &made) != 1) {
        throw std::runtime_error("no key");
    }
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(made, &EVP_PKEY_free);
    const std::unique_ptr<BIO, decltype(&BIO_free)> text(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PrivateKey(text.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    // This only lends a pointer into the BIO's buffer, without a terminator, so the text is copied
    // by length while the BIO lives.
    const long length = BIO_get_mem_data(text.get(), &data);
    std::string pem(data, static_cast<std::size_t>(length));
    if (trust) {
        Platform::Deployment::SetText("patchPublicKey", RecordDataTools::ToBase64(Corvane::Ed25519::PublicKeyOf(pem)));
    }
    return pem;
}

Engine::Path InstallPatch(const std::string& lua, const std::string& privateKeyPem) {
    const Engine::Path key = ScratchDir() / "patch-key.pem";
    const Engine::Path source = ScratchDir() / "patch.lua";
    Engine::WriteFileAtomically(key, privateKeyPem);
    Engine::WriteFileAtomically(source, lua);
    for (const Content::Command& command : Content::Commands()) {
        if (command.name == "sign-patch")
            command.run({key.string(), source.string(), CodePatchManager::PatchFilePath().string()});
    }
    return CodePatchManager::PatchFilePath();
}

}  // namespace Testing
