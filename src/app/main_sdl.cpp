// talmo: the editor in its window.
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/sdl/backend.h"

int main(int argc, char** argv) {
  platform::Install(platform::MakeSdlBackend());
  return app::Main(std::vector<std::string>(argv + 1, argv + argc));
}
