#include "story/ExpObj.h"
