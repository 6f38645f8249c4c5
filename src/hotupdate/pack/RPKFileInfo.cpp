/*
 * Checks content against an entry's hash and describes the entry for logs, leaving the hash work
 * to HashUtils.
 */
#include "hotupdate/pack/RPKFileInfo.h"

#include "engine/base/Format.h"

namespace Corvane::RPK {

bool RPKFileInfo::Validate(Engine::Stream& stream, Engine::Bytes& newHash) const {
    return HashUtils::Validate(hashMethod, stream, hash, newHash);
}

std::string RPKFileInfo::ToString() const {
    return Engine::Format("[{1}][{2}:{3}]{0}", file, HashUtils::BytesToHexString(hash), start, end);
}

}  // namespace Corvane::RPK
