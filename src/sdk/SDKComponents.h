#pragma once

// Makes the publisher adapter available to scene files, and the native SDK messages' receiver to their bridge.
void RegisterSDKComponents();
