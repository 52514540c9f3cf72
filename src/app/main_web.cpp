// talmo in the browser (tools/web.sh): the editor in a page, on the page's pilot folder.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/web_backend.h"

int main(int argc, char** argv) {
  // Without the browser's storage the folder still works for as long as the page is open.
  platform::OpenPilotFolder();
  platform::Install(platform::MakeWebBackend());
  const int code = app::Main(std::vector<std::string>(argv + 1, argv + argc));
  // Once main has waited, its return reaches no one: the exit handlers run only through exit.
  std::exit(code);
}
