// The surface that the game draws on. Screen points are its pixels, with the origin at the lower left.
#pragma once

namespace Engine::Screen {

// Kept up to date by the host.
inline int width = 750;
inline int height = 1334;
inline float dpi = 96;

// The share of the screen's pixels, along each axis, that the picture is drawn with before it is stretched to fit.
inline float renderScale = 1;
// How many times pictures are halved in size before they are drawn.
inline int textureLimit = 0;
// The most elaborate shading that materials may use.
inline int shaderDetailLimit = 0x7FFFFFFF;

}  // namespace Engine::Screen
