#include "framework/util/FilePath.h"

#include <unordered_map>

#include "engine/base/Forever.h"
#include "framework/util/FileUtil.h"

namespace Corvane::FilePath {
namespace {

struct Answers : std::unordered_map<std::string, bool> {};

}  // namespace

bool Exists(const Engine::Path& path) {
    const auto [answer, isNew] = Engine::Forever<Answers>().try_emplace(path.native());
    if (isNew) answer->second = FileUtil::IsFile(path);
    return answer->second;
}

void Clear() { Engine::Forever<Answers>().clear(); }

}  // namespace Corvane::FilePath
