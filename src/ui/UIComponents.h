// Lets templates and scenes name the components of this folder.
#pragma once

void RegisterUIComponents();
