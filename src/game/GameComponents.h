#pragma once

// Makes the farm's components available to scene files.
void RegisterGameComponents();
