#pragma once
// Engine: one scene plus the scheduler that drives it. Frame(dt) runs, in this order:
//  1. time advances, input is latched            (LatchInput hooks)
//  2. Start() of components that have not started
//  3. fixed steps of fixedDeltaTime while the accumulator allows (capped per frame):
//     FixedStepBegin hooks (collider poses synced), FixedUpdate(), FixedStepSimulate hooks
//     (collision detection), FixedStepDispatch hooks (contact callbacks)
//  4. Update()
//  5. scheduled work: routines, by-name calls, async continuations that are due
//  6. Tweens hooks (tweens advance, completion actions)
//  7. LateUpdate()
//  8. objects queued for destruction are destroyed
//  9. SavePrefs hooks
// 10. Draw hooks (none in headless runs)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/coroutine.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace platform {

enum class EnginePhase : int {
  LatchInput,
  FixedStepBegin,
  FixedStepSimulate,
  FixedStepDispatch,
  Tweens,
  SavePrefs,
  Draw,
  Count
};

struct EngineConfig {
  bool headless = true;
  uint32_t seed = 0;
  std::string dataDir;  // empty: the platform default
  // Enough steps for a 4 fps frame (0.25 s), so physics keeps real speed on a slow phone; a longer
  // stall drops the rest instead of spiralling into ever longer frames.
  int maxFixedStepsPerFrame = 13;
  // Saved preferences live in memory only: nothing is read from or written to the data folder
  // (the balance tool's thousands of fights).
  bool savesInMemory = false;
  // Nothing will ever be drawn from this engine (a headless game, the balance tool): what only
  // shows (particles, trails, button tints, the layout of the screens) is not computed. Whatever
  // drives play runs exactly as when drawn.
  bool gameWorkOnly = false;
};

// A per-engine server (physics world, tween runner, prefs store, ...). Created on first use.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull() { return current_; }

  void Frame(float dt);

  Scene& scene() { return *scene_; }
  const EngineConfig& config() const { return config_; }
  EngineConfig& mutableConfig() { return config_; }

  template <class T>
  T& Service() {
    if (T* s = FindService<T>()) return *s;
    auto owned = std::make_unique<T>(*this);
    T* raw = owned.get();
    services_.push_back({ServiceId<T>(), std::move(owned)});
    return *raw;
  }
  // Asked in hot paths: the lookup compares one address per service, not type names.
  template <class T>
  T* FindService() const {
    for (const auto& [type, s] : services_)
      if (type == ServiceId<T>()) return static_cast<T*>(s.get());
    return nullptr;
  }
  bool gameWorkOnly() const { return config_.gameWorkOnly; }

  // Returns an id for RemovePhaseHook.
  int AddPhaseHook(EnginePhase phase, std::function<void()> hook);
  void RemovePhaseHook(int id);

  // --- scheduling (components call these through their own methods) ---
  Coroutine StartRoutine(Component* owner, Routine routine);
  void StopRoutine(Coroutine routine);
  void StopRoutines(Component* owner);
  void ScheduleAsync(std::coroutine_handle<> handle, double realtimeDue);
  void ScheduleInvoke(Component* owner, std::string_view operation, float delay, float repeat);
  void CancelInvokes(Component* owner, std::string_view operation, bool all);
  bool IsInvoking(const Component* owner, std::string_view operation) const;
  void Destroy(Object* object, float delaySeconds = 0.0f);

  size_t activeRoutineCount() const;
  size_t pendingAsyncCount() const { return async_.size(); }
  bool inFixedStep() const { return time_.inFixedStep; }
  int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }
  // How many fixed steps of `fixed` seconds a frame runs: they are taken off the accumulator, and
  // what is left after `maxSteps` is dropped, so a stall never spirals. Look-ahead replays of the
  // clock use the same rule.
  static int TakeFixedSteps(double& accumulator, double fixed, int maxSteps);

  struct TimeState {
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    double accumulator = 0;
  };
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }

  // Routine waits record their condition here.
  RoutineState* runningRoutine() const { return running_; }

 private:
  friend class Component;
  friend class Scene;
  friend class GameObject;

  void Register(Component* c);    // became active and enabled
  void Unregister(Component* c);  // stopped being active and enabled
  void AddToLists(Component* c);
  void RemoveFromLists(Component* c);
  void CompactList(int k);
  void RunList(int k);
  void RunStarts();
  void RunRoutines();
  void RunInvokes();
  void RunAsync();
  void RunDestroys();
  void RunHooks(EnginePhase phase);
  void ResumeRoutine(RoutineState& s);
  void SweepRoutines();

  struct Hook {
    int id;
    std::function<void()> fn;
    bool removed = false;
  };
  struct InvokeEntry {
    ObjectId owner;
    std::string operation;
    double due;
    float repeat;  // <= 0: once
    bool cancelled = false;
  };
  struct AsyncEntry {
    std::coroutine_handle<> handle;
    double due;
    uint64_t order;
  };
  struct DelayedDestroy {
    ObjectId object;
    double due;
  };

  // One address per service type: inline variables are merged across the program.
  template <class T>
  static inline const char serviceTag_ = 0;
  template <class T>
  static const void* ServiceId() {
    return &serviceTag_<T>;
  }

  EngineConfig config_;
  TimeState time_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::pair<const void*, std::unique_ptr<EngineService>>> services_;
  // Hooks live on the heap so that a hook may add or remove hooks while it runs.
  std::vector<std::unique_ptr<Hook>> hooks_[static_cast<int>(EnginePhase::Count)];
  int runningHooks_ = 0;
  bool hooksRemoved_ = false;  // some hook is marked removed and still listed
  int nextHookId_ = 1;

  std::vector<Component*> lists_[3];  // FixedUpdate, Update, LateUpdate
  bool listDirty_[3] = {false, false, false};
  int iterating_[3] = {0, 0, 0};
  std::vector<ObjectId> pendingStart_;

  std::vector<std::unique_ptr<RoutineState>> routines_;
  static constexpr size_t kSpareRoutines = 256;
  std::vector<std::unique_ptr<RoutineState>> spareRoutines_;  // finished records, ready for reuse
  uint64_t nextRoutineId_ = 1;
  RoutineState* running_ = nullptr;
  bool routinesDirty_ = false;

  std::vector<InvokeEntry> invokes_;
  std::vector<size_t> dueScratch_;
  std::vector<AsyncEntry> async_;
  std::vector<AsyncEntry> asyncScratch_;
  uint64_t asyncOrder_ = 0;
  std::vector<ObjectId> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  int fixedStepsLastFrame_ = 0;

  Engine* previous_ = nullptr;
  static inline Engine* current_ = nullptr;
};

// --- the familiar free functions, acting on the current engine ---
GameObject* Instantiate(const GameObject& original);
GameObject* Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Copies the object a component sits on and returns the matching component of the copy.
template <class T>
T* Instantiate(const T& component, const Scene::Placement& placement) {
  RefRemap remap;
  Engine::Current().scene().Instantiate(*component.gameObject(), placement, &remap);
  return dynamic_cast<T*>(ObjectTable::Lookup(remap.Map(component.id())));
}
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  return Instantiate(component, Scene::Placement{.parent = parent});
}
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& component, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
  return Instantiate(component, Scene::Placement{position, rotation, parent});
}

// At the end of this frame, or after `seconds`.
void Destroy(Object* object, float seconds = 0.0f);
void DestroyImmediate(Object* object);

}  // namespace platform
