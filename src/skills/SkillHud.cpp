#include "skills/SkillHud.h"
