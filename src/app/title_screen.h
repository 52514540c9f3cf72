// The title screen: the title picture, the version text and the fly-by.
#pragma once

namespace app {

enum class TitleForm { StartUp, Continue };

// StartUp: picture, version, fly-by, a 10 s pause, cleared screen, palette restored.
// Continue: the same without the pause, then a "Continue" button that must be clicked.
void ShowTitleScreen(TitleForm form);
void TitleFlyBy();

}  // namespace app
