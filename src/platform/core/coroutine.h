#pragma once
// The one place that includes the coroutine header, so toolchains that keep it elsewhere need one edit.
#include <coroutine>
