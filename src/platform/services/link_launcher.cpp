#include "platform/services/link_launcher.h"

#include "platform/device/application.h"
#include "platform/services/main_thread.h"

namespace platform {

namespace {

bool g_polling = false;

// Looks for ended handlers a few times a second while any still runs.
void PollChildren() {
  if (g_polling) return;
  g_polling = true;
  PostToMainThread(
      [] {
        g_polling = false;
        if (Application::ReapFinishedChildren()) PollChildren();
      },
      0.25);
}

}  // namespace

void OpenLink(std::string_view url, std::function<void(bool opened)> onDone) {
  Application::OpenURL(url, [onDone](bool opened) {
    if (onDone) PostToMainThread([onDone, opened] { onDone(opened); });
  });
  PollChildren();
}

}  // namespace platform
