#include "screens/Lang.h"
