#pragma once

// Makes every component of the program available to scene files. The game, the content builder and the tests call it
// before they read any content.
void RegisterAllComponents();
