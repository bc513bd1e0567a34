#pragma once
// A marker for explosion pieces in the scene; no behaviour.
#include "platform/core/engine.h"

class ExpObj : public platform::ComponentOf<ExpObj> {};
