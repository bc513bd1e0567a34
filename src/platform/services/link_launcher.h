#pragma once
// Opens a link in the desktop's browser without blocking the game: the handler's output stays off
// the game's console, the handler is reaped when it ends, and whether it took the link reaches
// `onDone` on the main thread, in a later frame.
#include <functional>
#include <string_view>

namespace platform {

void OpenLink(std::string_view url, std::function<void(bool opened)> onDone = {});

}  // namespace platform
