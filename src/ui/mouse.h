// The mouse, the click regions and the bevelled buttons.
//
// Glossary
//   pointer counter  as the DOS driver's: -1 (hidden) after a reset; MouseShow raises it but
//                    never above 0, MouseHide lowers it; the pointer shows while it is 0.
//   click region     a rectangle with inclusive bounds and a 16-bit id (a field number or a
//                    command code); the list is newest first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ui {

// True when a pointing device can be used.
bool MousePresent();
// Resets the driver: pointer hidden (counter -1), left where it is. Gives the
// number of buttons (3), or 0 without a mouse.
int MouseReset();
void MouseShow();
void MouseHide();
int MouseX();
int MouseY();
bool MouseLeftDown();
unsigned MouseButtons();  // bit 0 left, bit 1 right, bit 2 middle
// Wheel notches turned since the last call: positive away from the user (up), negative towards.
int MouseWheel();
// Clicks made while the program read keys only are forgotten, so that they do not act once
// the question or entry line is answered (the pointer may be somewhere else by then).
void MouseForgetClicks();
// A new screen is being drawn: a click made on the old one belongs to it. The caller forgets,
// with MouseForgetClicks at the new screen's first wait for a click, what was pressed and let
// go before it; a button still held there counts.
void MouseNewScreen();
void MouseSetPos(int x, int y);
int MousePointerCounter();  // for tests

// Adds a region at the head of the list; the bounds are kept as given.
void AddClickRegion(uint16_t id, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
void ClearClickRegions();
// The id of the newest region under the pointer, or 0. A matching region of id 0 is passed by.
uint16_t HitTestRegions();
// Whether the pointer lies in the rectangle; the corners may come in either order.
bool MouseInRect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
std::size_t ClickRegionCount();  // for tests

// Returns after a button has been pressed and then all buttons released.
void WaitClick();

// A bevelled button whose top left pixel is (x, y), covering width x height pixels, with the
// face colour `face`. Hides the pointer while it draws; leaves the drawing colour as it was.
void DrawButton(int x, int y, int width, int height, int face);

// The module's start-up: empties the region list, keeps the exit handler then installed and
// installs MouseShutdown in its place.
void MouseStartup();
// The exit handler: puts the kept handler back, clears the regions, resets the driver when a
// mouse is present.
void MouseShutdown();

}  // namespace ui
