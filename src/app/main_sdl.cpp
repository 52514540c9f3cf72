// talmo: the editor in its window.
#include <string>
#include <vector>

#include "app/program_start.h"
#include "app/startup.h"
#include "platform/sdl/backend.h"

int main(int argc, char** argv) {
  app::UseStartingConsole();
  platform::Install(platform::MakeSdlBackend());
  return app::Main(app::ProgramArguments(argc, argv));
}
