// The SDL2 backend: the real window.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform {

std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace platform
