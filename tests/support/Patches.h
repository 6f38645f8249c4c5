// Signed code patches for tests: a key pair made for the test alone, and patch files signed with it.
#pragma once

#include <string>

#include "engine/base/Files.h"

namespace Testing {

// A new Ed25519 private key in PEM. With `trust`, the deployment's "patchPublicKey" becomes its public key.
std::string MakePatchKey(bool trust = true);

// Signs the Lua text through `farm-content sign-patch` and installs it where the game looks for its patch. Returns
// the patch file's path.
Engine::Path InstallPatch(const std::string& lua, const std::string& privateKeyPem);

}  // namespace Testing
