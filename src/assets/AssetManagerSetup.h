// Ties the config tables and the asset service to each other. Runs before the first table is read.
#pragma once

namespace AssetManagerSetup {

// Installs CSVHelper::loadBytes and Corvane::AssetInfo::getAssetTable. Harmless to repeat.
void Setup();

}  // namespace AssetManagerSetup
