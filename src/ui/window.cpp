/*
 * Passes window requests on to the installed platform backend; with none installed, settings and
 * titles are dropped and the queries answer false or an empty string.
 */
#include "ui/window.h"

namespace ui {
namespace {

std::string g_title;
// Tells an empty title already sent from none sent yet, since g_title starts empty.
bool g_title_set = false;

}  // namespace

void SetWindowSettings(const WindowSettings& settings) {
  if (platform::Installed()) platform::Current().SetScreenSettings(settings);
}

std::string TakeWindowNote() {
  return platform::Installed() ? platform::Current().TakeScreenNote() : std::string();
}

void SetWindowTitle(const std::string& title) {
  if (!platform::Installed() || (g_title_set && title == g_title)) return;
  g_title = title;
  g_title_set = true;
  platform::Current().SetTitle(title);
}

bool FileDropWaiting() { return platform::Installed() && platform::Current().DropWaiting(); }

std::string TakeDroppedFile() {
  std::string path;
  if (platform::Installed()) platform::Current().TakeDroppedFile(path);
  return path;
}

}  // namespace ui
