// Lets templates and scenes name the components of this folder.
#pragma once

namespace Corvane::HotUpdate {

void RegisterHotUpdateComponents();

}  // namespace Corvane::HotUpdate
