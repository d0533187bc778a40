// The program's entry: finds the game directory and starts the game on the desktop platform.
#include "platform/Platform.h"

int main() {
    auto platform = tovrik::platform::CreateSdlPlatform();
    tovrik::platform::SetCurrentPlatform(platform.get());
    tovrik::platform::SetCurrentPlatform(nullptr);
    return 0;
}
