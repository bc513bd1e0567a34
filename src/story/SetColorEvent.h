#pragma once
// An event whose listeners take a colour index. Nothing raises it; it is kept for scene bindings.
#include "platform/core/event.h"

class SetColorEvent : public platform::Event<int> {};
