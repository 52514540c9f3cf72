// talmo in the browser (tools/web.sh): the editor in a page, on the page's pilot folder.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/web/backend.h"

int main(int argc, char** argv) {
  // Without the browser's storage the folder still works for as long as the page is open.
  const platform::PilotFolder folder = platform::OpenPilotFolder();
  platform::Install(platform::MakeWebBackend());
  // The game folder keeps NAME.BAK beside a saved pilot, as on the desktop. The page's own
  // folder does not: every save offers the file for download instead, and a second file of
  // each pilot would crowd the folder's list.
  std::vector<std::string> params;
  if (folder != platform::PilotFolder::GameFolder) params.push_back("--no-backup");
  params.insert(params.end(), argv + 1, argv + argc);
  const int code = app::Main(params);
  // Once main has waited, its return reaches no one: the exit handlers run only through exit.
  std::exit(code);
}
