#include "screens/Toast.h"

void Toast::Awake() { instance = this; }

void Toast::ShowMessage(std::string message, float seconds) {
  platform::Debug::Log("Toast: " + message);
  queue.emplace_back(std::move(message), seconds);
}
