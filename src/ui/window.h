// What the desktop adds around the screen: the window's settings and title, files dropped on it.
// Without a window (the headless run) the settings and the title change nothing.
#pragma once

#include <string>

#include "platform/backend.h"

namespace ui {

using ScaleMode = platform::ScaleMode;
using WindowSettings = platform::ScreenSettings;

// The settings the window opens with; given before InitGraph.
void SetWindowSettings(const WindowSettings& settings);
// The line the window has for the user about its settings after InitGraph (a --window size
// cut to the desktop), once; empty when there is none.
std::string TakeWindowNote();
// The window's title; the same title again costs nothing.
void SetWindowTitle(const std::string& title);

// Whether a file dropped on the window waits to be taken.
bool FileDropWaiting();
// The path of the oldest dropped file, which is then taken; empty when none waits.
std::string TakeDroppedFile();

}  // namespace ui
