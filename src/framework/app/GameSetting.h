// The run flags. Start-up copies the first few from the settings file.
#pragma once

namespace Corvane::GameSetting {

inline constexpr bool developMode = false;
inline bool hotUpdateMode = false;
inline bool encrypt = false;  // Data files are enciphered with EncryptTool.
inline bool abEncry = false;
inline int hotUpdateConfigId = 0;
inline float downloadNoticeSize = 5;  // Megabytes above which the hot update asks before it downloads.

// Sub-packages, which download while the game is played.
inline bool dwpBuildPackage = false;
inline bool dwpSilentDown = false;
inline int dwpVersion = 0;
inline bool dwpSupplementUpdate = false;

}  // namespace Corvane::GameSetting
