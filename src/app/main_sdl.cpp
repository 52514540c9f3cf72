// talmo: the editor in its window.
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/sdl/backend.h"
#include "start/program_start.h"

int main(int argc, char** argv) {
  start::UseStartingConsole();
  platform::Install(platform::MakeSdlBackend());
  return app::Main(start::ProgramArguments(argc, argv));
}
