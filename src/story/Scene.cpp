/*
 * Start makes this set the current one in the shared static reference.
 */
#include "story/Scene.h"

#include "story/Flame.h"

void Scene::Start() { scene = this; }
