// The browser's mouse, touch and key events on the page's canvas turned into the engine's
// input: touches as fingers (and so as pointer events), the left button as the mouse,
// Escape and Backspace as the back key. Touches are taken so the page does not scroll.
#pragma once

namespace bench {

void ConnectWebInput(const char* canvasSelector);
// CSS pixels to device pixels of the canvas, as the page is drawn.
void SetWebPixelRatio(double ratio);

}  // namespace bench
