/*
 * Keeps clipboard text in the process and passes it through an installed backend when there is
 * one.
 */
#include "platform/device/clipboard.h"

namespace platform {

namespace {
Clipboard::Backend& Installed() {
  static Clipboard::Backend backend;
  return backend;
}
std::string& Local() {
  static std::string text;
  return text;
}
}  // namespace

void Clipboard::SetText(const std::string& text) {
  // Stored even with a backend, so this text is available again once the backend is removed.
  Local() = text;
  if (Installed().set) Installed().set(text);
}

std::string Clipboard::GetText() {
  if (Installed().get) return Installed().get();
  return Local();
}

void Clipboard::SetBackend(Backend backend) { Installed() = std::move(backend); }

}  // namespace platform
