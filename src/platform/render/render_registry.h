#pragma once
// The drawable things of one engine: every enabled camera, renderer, text label, light and particle
// system registers here while it is active. No GL: headless code (Camera::main(), tests) uses it too.
#include <algorithm>
#include <vector>

#include "platform/core/engine.h"

namespace platform {

class Camera;
class RendererBase;
class TextMesh;
class Light;
class ParticleSystem;

class RenderRegistry : public EngineService {
 public:
  explicit RenderRegistry(Engine&) {}

  std::vector<Camera*> cameras;
  std::vector<RendererBase*> renderers;
  std::vector<TextMesh*> texts;
  std::vector<Light*> lights;
  std::vector<ParticleSystem*> particleSystems;

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);  // keeps order: draw order stays stable
  }

  // The registry of the engine a component lives in (null while it is detached).
  static RenderRegistry* Of(const Component& c) {
    GameObject* go = c.gameObject();
    if (!go || !go->scene()) return nullptr;
    return &go->scene()->engine().Service<RenderRegistry>();
  }
  static RenderRegistry* Existing(const Component& c) {
    GameObject* go = c.gameObject();
    if (!go || !go->scene()) return nullptr;
    return go->scene()->engine().FindService<RenderRegistry>();
  }
};

}  // namespace platform
