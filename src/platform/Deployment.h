// The values that differ between deployments and that game_setup.xml has no place for: the version, the cipher keys,
// addresses and switches. They are the members of the package's deployment.json, read at first use. Safe on any thread.
#pragma once

#include <string>
#include <string_view>

namespace Platform::Deployment {

// Empty or false when the member is absent or has another type.
std::string Text(std::string_view key);
bool Flag(std::string_view key);

// Replace a member for the rest of the process; the file stays as it is.
void SetText(std::string_view key, std::string_view value);
void SetFlag(std::string_view key, bool value);

// A value that must never be packaged, from the environment variable of that name. Empty when it is not set.
std::string Secret(const char* variable);

}  // namespace Platform::Deployment
