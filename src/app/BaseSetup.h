// Fills the framework's versions and run flags from the settings file.
#pragma once

namespace BaseSetup {

// Reads the file first. Without one the defaults stay; a malformed one throws.
void Setup();

}  // namespace BaseSetup

namespace GameSettingSetup {

void Setup();

}  // namespace GameSettingSetup
