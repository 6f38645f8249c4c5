#pragma once

// Makes the framework's components available to scene files.
void RegisterFrameworkComponents();
